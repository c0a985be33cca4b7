#pragma once

// The keys the host keeps from the programs, as each host names them from its own keys:
// the volume a step down and up, Pause, fast-forward while held; and the modifiers, which
// type nothing by themselves and so never end a pause.
namespace host_shared {

enum class HostKey { other, modifier, pause, quieter, louder, fast_forward };

}  // namespace host_shared
