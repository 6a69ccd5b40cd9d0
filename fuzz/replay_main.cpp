// Replays the seed corpus and every input that once failed through the fuzz target, without the
// fuzzing engine, so that the normal test run keeps them passing.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// The C library's own allocator, which the definitions below hand every request to.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);

namespace {

// Much of the program takes an allocation that fails for a picture or a sound that does not
// read (a null image, an empty track) and goes on: under the cap, a reader that asks for
// gigabytes would then pass unnoticed. So once the inputs run, an allocation the cap refuses
// ends the run, naming the input and the size asked for.
std::atomic<bool> g_capped{false};
char g_input[4096];

void say(const char* text)
{
    const ssize_t written = ::write(2, text, std::strlen(text));
    (void)written;
}

[[noreturn]] void refusedAllocation(std::size_t size)
{
    g_capped.store(false);
    char number[32];
    std::snprintf(number, sizeof number, "%zu", size);
    say("out of memory: an allocation of ");
    say(number);
    say(" bytes failed under the address-space cap while replaying ");
    say(g_input);
    say("\n");
    std::abort();
}

} // namespace

extern "C" void* malloc(std::size_t size)
{
    void* pointer = __libc_malloc(size);
    if (!pointer && g_capped.load(std::memory_order_relaxed))
        refusedAllocation(size);
    return pointer;
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    void* pointer = __libc_calloc(count, size);
    if (!pointer && count && size && g_capped.load(std::memory_order_relaxed))
        refusedAllocation(count * size);
    return pointer;
}

extern "C" void* realloc(void* pointer, std::size_t size)
{
    void* moved = __libc_realloc(pointer, size);
    if (!moved && size && g_capped.load(std::memory_order_relaxed))
        refusedAllocation(size);
    return moved;
}

int main(int argc, char** argv)
{
    // The readers must not try to hold what a damaged file announces: with the address space
    // capped, such an attempt ends the run instead of passing unnoticed on a big machine.
    // One heap for all threads: each thread's own heap would take 64 MB of the capped address
    // space whether it holds anything or not, and the workers that reading and opening start
    // would leave the inputs a fraction of the cap.
    mallopt(M_ARENA_MAX, 1);
    const char* limitText = std::getenv("VK_REPLAY_MEMORY_LIMIT_MB");
    const rlim_t limitMb = limitText ? std::strtoul(limitText, nullptr, 10) : 1536;
    if (limitMb > 0) {
        rlimit limit{limitMb << 20, limitMb << 20};
        setrlimit(RLIMIT_AS, &limit);
    }
    g_capped.store(limitMb > 0);
    int passed = 0;
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const QString root = QString::fromLocal8Bit(argv[i]);
        QStringList files;
        if (QFileInfo(root).isDir()) {
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        } else {
            files << root;
        }
        files.sort();
        for (const QString& path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                ++failed;
                continue;
            }
            const QByteArray bytes = file.readAll();
            std::snprintf(g_input, sizeof g_input, "%s", qPrintable(path));
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size()));
            ++passed;
        }
    }
    // A crash ends the run before this line, and the test fails on its exit status.
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
