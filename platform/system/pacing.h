// The pacing pause serves no events, but what was drawn before it must be on screen.
// The toolkit installs the flush that puts pending drawing on screen synchronously.
#pragma once

#include <functional>

void SetPacingFlush(std::function<void()> flush);
void PacingFlush();  // puts on screen what was drawn; does nothing without a toolkit
