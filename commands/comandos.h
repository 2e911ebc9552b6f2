// The command dispatcher: carries out one of the eleven commands of the command bars.
#pragma once

#include <cstdint>

void PulsaBoton(int16_t Index);  // command Index, 1..11
