/*
 * Sets SIGXFSZ to ignored for the whole process, all threads included.
 */
#include "engine/platform/FileSizeSignal.h"

#include <csignal>

namespace eng {

void FileSizeSignal::Ignore() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace eng
