/*
 * Keeps one replaceable flush callback, built on first use, and runs it when set.
 */
#include "platform/system/pacing.h"

namespace {
std::function<void()>& flushHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void SetPacingFlush(std::function<void()> flush) { flushHook() = std::move(flush); }

void PacingFlush() {
    if (flushHook()) flushHook()();
}
