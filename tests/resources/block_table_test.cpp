/*
 * Checks that freeing blocks keeps the slot table and the far heap in step: after each change the
 * test compares the slots or their number, and asks the heap how many blocks are still in use.
 * Slots fill from 0 upward and block_count marks their end. The fixture powers on a fresh machine
 * for each test, so nothing carries over.
 */
#include "resources/block_table.h"

#include <gtest/gtest.h>

#include "data_file_fixture.h"
#include "pc/far_heap.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"

namespace {

using namespace game;
using namespace resources_test;

class BlockTable : public DataFileMachine<program_globals> {
protected:
    std::vector<pc::FarPtr> slots() const { return {block_slots.begin(), block_slots.begin() + block_count}; }
};

TEST_F(BlockTable, FreeingAPointerHeldTwiceRemovesTheLowerSlotOnly) {
    const pc::FarPtr a = alloc_block(100);
    const pc::FarPtr b = alloc_block(100);
    // Filling slot 2 by hand makes the table a, b, a. Freeing a takes out slot 0 and moves the
    // rest down, which leaves b, a.
    block_slots[2] = a;
    block_count = 3;
    free_block(a);
    EXPECT_EQ(slots(), (std::vector<pc::FarPtr>{b, a}));
    EXPECT_EQ(pc::far_heap_blocks_in_use(), 1u) << "a itself is freed";
}

TEST_F(BlockTable, FreeingAPointerHeldNowhereChangesNothing) {
    const pc::FarPtr a = alloc_block(100);
    const pc::FarPtr elsewhere = pc::far_heap_alloc(100);
    free_block(elsewhere);
    // An address inside a block is no match; a slot must hold the very pointer.
    free_block(pc::far_add(a, 2));
    EXPECT_EQ(slots(), (std::vector<pc::FarPtr>{a}));
    EXPECT_EQ(pc::far_heap_blocks_in_use(), 2u) << "neither block is freed";
}

TEST_F(BlockTable, FreeingAllOfAnEmptyTableDoesNothing) {
    free_all_blocks();
    EXPECT_EQ(block_count, 0);
    EXPECT_EQ(pc::far_heap_blocks_in_use(), 0u);
}

TEST_F(BlockTable, FreeingTheNewestTwoAfterTwoLoadsLeavesTheOlderSlotsInOrder) {
    drive.write(data_file_bytes({raw({1}), raw({2}), raw({3})}));
    open_resources(data_file_name());
    const pc::FarPtr first = load_resource(0);
    const pc::FarPtr buffer = alloc_block(50);
    load_resource(1);
    load_resource(2);
    // Five slots are in use here, with the index in slot 0, so freeing two leaves three.
    free_newest_blocks(2);
    EXPECT_EQ(slots(), (std::vector<pc::FarPtr>{resource_index, first, buffer}));
    EXPECT_EQ(pc::far_heap_blocks_in_use(), 3u);
}

TEST_F(BlockTable, FreeingMoreNewestBlocksThanTheTableHoldsStopsAtEmpty) {
    alloc_block(10);
    alloc_block(10);
    free_newest_blocks(5);
    EXPECT_EQ(block_count, 0);
    EXPECT_EQ(pc::far_heap_blocks_in_use(), 0u);
}

}  // namespace
