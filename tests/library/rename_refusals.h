#pragma once
// The renames a library tile refuses, and what each tells the person: the sound and background
// libraries rename their files the same way, so their tests share the cases.
#include <QString>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vktest {

struct RenameRefusal
{
    const char* name;
    QString answer;
    bool removeFirst; // the file went away outside the program
    QString told;     // %1, where present, is the file's path
};

inline std::vector<RenameRefusal> renameRefusals()
{
    return {
        {"characters no prompt takes", QStringLiteral("a/b"), false,
         QStringLiteral("A name may hold only the letters A to Z, digits, \"_\" and spaces.")},
        {"a name the file system refuses", QString(300, QLatin1Char('n')), false,
         QStringLiteral("Unable to rename the file.\n\n") +
             QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))},
        {"a file gone meanwhile", QStringLiteral("sea"), true,
         QStringLiteral("Unable to rename the file.\n\n%1 no longer exists.")},
    };
}

} // namespace vktest
