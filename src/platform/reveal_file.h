#pragma once

#include <QString>

#include <functional>

// Shows a file or folder in the desktop's file manager, selected: the file manager's D-Bus call
// org.freedesktop.FileManager1.ShowItems, else the folder that holds it opened as a URL. No
// shell and no program named by the path is ever run. The window does not wait for the file
// manager; `failed`, when given, runs later on this thread if neither way could show it.
void revealInFileManager(const QString& path, std::function<void()> failed = {});

// Test seam: when set, receives the absolute path in place of the file manager and answers whether
// it could be shown (false runs `failed`, as a file manager that cannot show it does); an empty
// function restores the real reveal.
void setRevealFileHandler(std::function<bool(const QString& absolutePath)> handler);
