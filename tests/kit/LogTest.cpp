/*
 * Checks that `kit::log` writes each line to standard error at once, with newlines escaped, unless
 * the calling thread has a `LogBatch`. A batch holds lines until a flush, the end of the outermost
 * batch, 64 KiB of held text or termination. The runtime holds the main thread's lines and writes
 * them when its loop waits or when it is destroyed. `StderrPipe` points standard error at a pipe
 * for its lifetime, and the tests read the pipe's other end to see what has been written.
 */
#include "kit/Log.h"

#include "kit/Runtime.h"
#include "support/TemporaryHome.h"

#include <atomic>
#include <exception>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Standard error on a pipe while it lives, as the shell's often is; the pipe is roomy enough that no
// write in these tests waits for a reader.
class StderrPipe {
public:
    StderrPipe() {
        int ends[2];
        // O_CLOEXEC keeps the pipe out of any child process. F_SETPIPE_SZ then raises the capacity
        // to 1 MiB, so the 64 KiB writes below fit without a reader.
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("StderrPipe: no pipe");
        m_readEnd = ends[0];
        ::fcntl(m_readEnd, F_SETPIPE_SZ, 1 << 20);
        // The original standard error is saved first so the destructor can restore it. Closing the
        // spare write end after dup2 leaves descriptor 2 as the pipe's only writer.
        m_savedStderr = ::dup(STDERR_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[1]);
    }
    ~StderrPipe() {
        ::dup2(m_savedStderr, STDERR_FILENO);
        ::close(m_savedStderr);
        ::close(m_readEnd);
    }
    StderrPipe(const StderrPipe&) = delete;
    StderrPipe& operator=(const StderrPipe&) = delete;

    // What has arrived so far, without waiting.
    std::string arrived() { return read(0); }
    // Waits (up to ten seconds) for at least `size` bytes.
    std::string awaitBytes(std::size_t size) {
        std::string text;
        // Stops early when a 10-second wait brings nothing, and returns what arrived so far.
        while (text.size() < size) {
            const std::string more = read(10000);
            if (more.empty())
                break;
            text += more;
        }
        return text;
    }

private:
    std::string read(int timeoutMs) {
        std::string text;
        pollfd readable{m_readEnd, POLLIN, 0};
        // Only the first poll waits up to `timeoutMs`. Later polls wait 0, so the loop drains what
        // is already buffered and returns without waiting for more. `arrived` passes 0 and so
        // never blocks.
        while (::poll(&readable, 1, text.empty() ? timeoutMs : 0) > 0) {
            char buffer[65536];
            const ssize_t got = ::read(m_readEnd, buffer, sizeof buffer);
            // End of file or a read error ends the drain with what has been read so far.
            if (got <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    int m_readEnd = -1;
    int m_savedStderr = -1;
};

TEST(LogTest, WithoutABatchEachLineGoesOutAtOnceEscaped) {
    StderrPipe pipe;
    kit::log("first");
    EXPECT_EQ(pipe.arrived(), "first\n");
    kit::log("a\nforged line");
    // The embedded newline comes out as a backslash and "n", so one call yields exactly one line.
    EXPECT_EQ(pipe.arrived(), "a\\nforged line\n");
}

TEST(LogTest, ABatchHoldsItsThreadsLinesUntilFlushedOrEnded) {
    StderrPipe pipe;
    {
        kit::LogBatch batch;
        kit::log("one");
        kit::log("two");
        EXPECT_EQ(pipe.arrived(), "") << "held";
        kit::LogBatch::flush();
        EXPECT_EQ(pipe.arrived(), "one\ntwo\n");
        kit::log("three");
        {
            kit::LogBatch inner;
            kit::log("four");
        }
        // The inner batch's end leaves "four" held by the outer batch instead of writing it.
        EXPECT_EQ(pipe.arrived(), "") << "a batch made inside another leaves the lines to it";
        std::thread([] { kit::log("other thread"); }).join();
        EXPECT_EQ(pipe.arrived(), "other thread\n") << "another thread's lines are not held";
    }
    EXPECT_EQ(pipe.arrived(), "three\nfour\n");
    kit::LogBatch::flush();
    kit::log("after");
    EXPECT_EQ(pipe.arrived(), "after\n");
}

TEST(LogTest, HeldLinesGoOutOnceTheyPass64KiB) {
    StderrPipe pipe;
    kit::LogBatch batch;
    // Each line takes 1024 bytes with its newline. 63 lines hold 64512 bytes, and the 64th brings
    // the total to 65536, which sends it all out at once.
    const std::string line(1023, 'x');
    for (int i = 0; i < 63; ++i)
        kit::log(line);
    EXPECT_EQ(pipe.arrived(), "");
    kit::log(line);
    EXPECT_EQ(pipe.arrived().size(), 64u * 1024u);
}

// A reply's lines are held while it is handled and written while the loop waits: the other thread
// answers only once it has read them.
TEST(LogTest, TheRuntimeHoldsTheMainThreadsLinesAndItsLoopWritesThemWhileItWaits) {
    StderrPipe pipe;
    support::TemporaryHome home;
    auto runtime = std::make_unique<kit::Runtime>(kit::RuntimeOptions{home.path(), true});
    kit::log("request sent");
    EXPECT_EQ(pipe.arrived(), "");

    std::atomic<bool> answered = false;
    std::string seenByReplier;
    // The replier waits for the request line and only then posts its task. The loop can therefore
    // finish only if it wrote the held line while waiting.
    std::thread replier([&] {
        seenByReplier = pipe.awaitBytes(std::string("request sent\n").size());
        runtime->loop().post([&] {
            kit::log("reply handled");
            answered = true;
        });
    });
    const bool done = runtime->loop().runUntil([&] { return answered.load(); }, std::chrono::seconds(10));
    replier.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(seenByReplier, "request sent\n");
    // "reply handled" is logged inside a task the loop ran, and stays held after `runUntil`
    // returns.
    EXPECT_EQ(pipe.arrived(), "") << "the reply's line waits for the loop to wait";
    // Destroying the runtime writes the lines it still held.
    runtime.reset();
    EXPECT_EQ(pipe.arrived(), "reply handled\n") << "the runtime's end writes what it held";
}

TEST(LogTest, AnUncaughtExceptionStillWritesTheHeldLines) {
    // EXPECT_DEATH runs the block in a child process and matches the child's standard error
    // against the text. The held line must therefore be written before std::terminate ends the
    // process.
    EXPECT_DEATH(
        {
            kit::LogBatch batch;
            kit::log("the last words");
            std::terminate();
        },
        "the last words");
}

} // namespace
