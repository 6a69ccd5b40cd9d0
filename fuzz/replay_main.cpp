// Replays the seed corpus and every input that once failed through the fuzz target, without the
// fuzzing engine, so that the normal test run keeps them passing.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    // The readers must not try to hold what a damaged file announces: with the address space
    // capped, such an attempt ends the run instead of passing unnoticed on a big machine.
    const char* limitText = std::getenv("VK_REPLAY_MEMORY_LIMIT_MB");
    const rlim_t limitMb = limitText ? std::strtoul(limitText, nullptr, 10) : 1536;
    if (limitMb > 0) {
        rlimit limit{limitMb << 20, limitMb << 20};
        setrlimit(RLIMIT_AS, &limit);
    }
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
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size()));
            ++passed;
        }
    }
    // A crash ends the run before this line, and the test fails on its exit status.
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
