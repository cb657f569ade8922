#pragma once

#include <cerrno>

#include "platform/FileIO.h"

namespace jw::testing {

// While it lives, every file write fails as on a disk that reports an input/output error when the bytes are
// synced: the writer must keep the old file and say why.
class FailingWrites {
  public:
    FailingWrites() {
        SetSyncStep([](int) {
            errno = EIO;
            return false;
        });
    }
    ~FailingWrites() { SetSyncStep(nullptr); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
};

}  // namespace jw::testing
