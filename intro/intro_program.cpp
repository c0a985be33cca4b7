#include "intro/intro_main.h"
#include "pc/program.h"
#include "system/program_globals.h"

namespace intro {

const pc::ProgramImage& intro_program() {
    static const pc::ProgramImage image{"intro", intro_main, program_globals};
    return image;
}

}  // namespace intro
