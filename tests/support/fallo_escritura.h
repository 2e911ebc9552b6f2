// Makes every safe write fail while it lives, as a full or broken disk would: the tests run as
// root, whom permissions do not stop.
#pragma once

#include "platform/system/folders_testing.h"

class FalloDeEscritura {
public:
    explicit FalloDeEscritura(int err) { SetWriteFailureForTesting(err); }
    ~FalloDeEscritura() { SetWriteFailureForTesting(0); }
    FalloDeEscritura(const FalloDeEscritura&) = delete;
    FalloDeEscritura& operator=(const FalloDeEscritura&) = delete;
};
