#pragma once
// Names of the temporary files Files::WriteAtomic writes before renaming them into place. Each write
// gets its own name, "<target>.tmp.<pid>.<n>", so two writers (two threads, or two processes on one
// folder) never truncate each other's half-written file. A killed process leaves its temporary
// behind; RemoveStale clears such leftovers once the folder is known to be ours alone.
#include <string>
#include <string_view>

namespace eng {

class AtomicWriteTemp {
  public:
    // A name beside `target` that no earlier call of this process returned.
    static std::string NameFor(const std::string& target);
    // True for a name NameFor can give (its last component), and for the fixed "<target>.tmp" of
    // earlier versions.
    static bool IsTempName(std::string_view fileName);
    // Deletes the temporaries in `folder` that no write of this process is using: those of other
    // processes and the old fixed names. Only safe while no other process writes there (hold the
    // folder's DataFolderLock). Returns how many were deleted; failures are logged as warnings.
    static int RemoveStale(const std::string& folder);
};

}  // namespace eng
