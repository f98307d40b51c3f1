#pragma once
// The sample program that start-up saves into an empty programs directory.

#include "orvo_core/src/program.hpp"

namespace orvo_core {

// "Beispiel Glasur": start "Ofen beladen" with confirmation, heat to 200 °C at 60 °C/min, hold 1 min with
// confirmation, natural cooling to 80 °C, end "Fertig" with confirmation; new id, created now.
Program sample_program();

}  // namespace orvo_core
