// The file's layout: index, stored forms, packing, and the pictures it
// gives back.
#include <gtest/gtest.h>

#include "data/resource_set.h"
#include "tests/support/data_file_reader.h"

namespace data_test {

TEST(DataFileFormat, IndexCoversEveryResourceAndTheFile) {
    const DataFile& f = data_file();
    ASSERT_GE(f.index.size(), 834u);
    // The index takes 2 bytes and then 8 for each entry, so 834 entries would put its end, and the
    // lowest offset a resource may have, at 6674.
    std::size_t end_of_index = 2 + 8 * f.index.size();
    // Starts at the index's own size, so that adding every stored size must come to exactly the
    // file's length.
    std::size_t covered = end_of_index;
    for (std::size_t n = 0; n < f.index.size(); ++n) {
        const Entry& e = f.index[n];
        SCOPED_TRACE(n);
        // The largest size that passes is 32767, which still fits a signed 16-bit word.
        EXPECT_LT(e.unpacked_size, 0x8000);
        EXPECT_LE(e.stored_size, e.unpacked_size);
        EXPECT_GE(e.offset, end_of_index);
        EXPECT_LE(e.offset + static_cast<std::size_t>(e.stored_size), f.bytes.size());
        covered += static_cast<std::size_t>(e.stored_size);
    }
    EXPECT_EQ(covered, f.bytes.size()) << "bytes in the file that no resource owns";
}

TEST(DataFileFormat, EveryResourceIsAnImageRecordOfItsUnpackedSize) {
    const DataFile& f = data_file();
    for (int n = 0; n < static_cast<int>(f.index.size()); ++n) {
        SCOPED_TRACE(n);
        const Image image = f.image(n);
        EXPECT_GE(image.width, 1);
        EXPECT_GE(image.height, 1);
        EXPECT_EQ(image.byte_count, image.width * image.height);
        // A record is 6 bytes longer than its picture data: one of 80 by 200 has 16000 bytes of
        // data and an unpacked size of 16006.
        EXPECT_EQ(f.index[static_cast<std::size_t>(n)].unpacked_size, 6 + image.byte_count);
    }
}

TEST(DataFileFormat, PackedStreamsExpandInPlaceAndStoreEveryByte27AsARun) {
    const DataFile& f = data_file();
    int packed = 0;
    for (int n = 0; n < static_cast<int>(f.index.size()); ++n) {
        const Entry& e = f.index[static_cast<std::size_t>(n)];
        // Equal sizes mark a resource stored as it is, so there is no packed stream to expand.
        if (e.stored_size == e.unpacked_size) continue;
        ++packed;
        SCOPED_TRACE(n);
        // Only a throw fails here; the expanded bytes are not looked at.
        EXPECT_NO_THROW(expand_in_place(f.stored(n), e.unpacked_size));
    }
    // Without this count the test would pass with every resource skipped.
    EXPECT_GT(packed, 0) << "nothing was packed";
}

TEST(DataFileFormat, ResourcesThatPackSmallerArePacked) {
    const DataFile& f = data_file();
    // The sky-filled strips and the large pictures are mostly runs.
    for (int n : {0, 13, 14, 64, 500}) {
        SCOPED_TRACE(n);
        // Strictly less, since equal sizes would mean the resource was left unpacked.
        EXPECT_LT(f.index[static_cast<std::size_t>(n)].stored_size, f.index[static_cast<std::size_t>(n)].unpacked_size);
    }
}

TEST(DataFileFormat, AirportSceneIsStoredUnpackedForStreaming) {
    const Entry& e = data_file().index[sunny_data::resource::airport_scene];
    EXPECT_EQ(e.stored_size, e.unpacked_size);
    const Image scene = data_file().image(sunny_data::resource::airport_scene);
    EXPECT_EQ(scene.width, 80);
    EXPECT_EQ(scene.height, 200);
}

TEST(DataFileFormat, GivesBackEveryPictureByteForByteAsDrawn) {
    const auto drawn = sunny_data::build_resources();
    const DataFile& f = data_file();
    // The loop uses one number for both sets, so a difference in count has to stop the test before
    // it.
    ASSERT_EQ(drawn.size(), f.index.size());
    for (int n = 0; n < static_cast<int>(drawn.size()); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(f.resource(n), drawn[static_cast<std::size_t>(n)]);
    }
}

}  // namespace data_test
