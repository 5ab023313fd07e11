#pragma once
// Runs part of a test in a forked child process: for what must not touch the test process (a file-size
// limit, a signal that kills) and for a second process on one data folder. The child talks to the parent
// in lines over two pipes and ends with _exit, so no destructor of the parent's objects (the Harness's
// temporary folder) runs in it.
//
//     ForkedChild child([](ForkedChild::Channel& parent) { parent.WriteLine("ready"); parent.ReadLine();
//     return 0; }); EXPECT_EQ(child.ReadLine(), "ready"); child.WriteLine("go");
//     EXPECT_EQ(child.Wait().exitCode, 0);
#include <functional>
#include <string>
#include <string_view>

namespace testing_support {

class ForkedChild {
  public:
    // One end of the two pipes.
    class Channel {
      public:
        Channel(int readFd, int writeFd) : readFd_(readFd), writeFd_(writeFd) {}
        void WriteLine(std::string_view line);
        // The next line without its '\n'; "" once the other side has closed its end.
        std::string ReadLine();

      private:
        int readFd_;
        int writeFd_;
        std::string pending_;
    };

    struct End {
        bool exited = false;  // exited normally, with exitCode
        int exitCode = -1;
        int signal = 0;  // the signal that ended it, when it did not exit
    };

    // Forks at once; the child runs `body` and exits with what it returns.
    explicit ForkedChild(std::function<int(Channel&)> body);
    ~ForkedChild();  // waits for a child still running (it sees the parent's end of the pipe close)
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    void WriteLine(std::string_view line) { channel_.WriteLine(line); }
    std::string ReadLine() { return channel_.ReadLine(); }
    // Closes the parent's ends and reaps the child.
    End Wait();

  private:
    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    Channel channel_{-1, -1};
    bool waited_ = false;
};

}  // namespace testing_support
