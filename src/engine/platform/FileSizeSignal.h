#pragma once
// A process over its file-size limit (ulimit -f, RLIMIT_FSIZE) is killed by SIGXFSZ at the write that
// crosses it, unless it ignores the signal: then that write fails with EFBIG like any other failed
// write, and a failed save is reported instead of the game vanishing. Call once at start-up.
namespace eng {

class FileSizeSignal {
  public:
    static void Ignore();
};

}  // namespace eng
