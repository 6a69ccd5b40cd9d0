#include "common/test_support.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

namespace vktest {

namespace {
std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

QString fixturePath(const QString& relative)
{
    // The folder is given relative to the test executables' folder, so that this file compiles
    // the same in every clone and hits the compiler cache there.
    const QDir executables(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(executables.filePath(QStringLiteral(VK_FIXTURES_DIR) + u'/' + relative));
}

void addSingletonReset(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
}

void runSingletonResets()
{
    for (const auto& reset : resets())
        reset();
}

} // namespace vktest
