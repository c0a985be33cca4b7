#pragma once
#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

// Ends the program cleanly when "KPX_AIRD.DB" cannot be used: speaker silent, file
// closed, memory released, tick vector restored, then the message (naming the file and
// the fault) on a text screen and on standard error, and exit code 1.
[[noreturn]] void data_file_error(const char* fault);

}  // namespace PROGRAM_NAMESPACE
