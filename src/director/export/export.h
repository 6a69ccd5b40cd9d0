#pragma once

#include <QString>

class QImage;
class QWidget;
class ViewerLink;

// The reports every export shares.

// The message, then "\n\nDetails:\n" and the canvas's last image-export error when it has one.
QString appendRenderErrorDetails(const ViewerLink* canvas, const QString& message);
// "Export completed successfully." with the path and a "Show in Folder" button that shows it in the
// file manager.
void showExportCompletedMessage(QWidget* parent, const QString& title, const QString& path);
// The project's name in export file names: the file name up to its first dot; "Untitled" for a
// scene never saved.
QString exportProjectName(const QString& filePath);
// Shows the file or folder in the file manager; nothing when neither it nor its folder exists.
void revealInFinder(const QString& path);
// Writes the image whole (a temporary file moved over the path), in the format the path's suffix
// names, at the writer's quality (-1: its default); false, with the old file left as it was,
// when it can't.
bool saveImageWhole(const QImage& image, const QString& path, int quality = -1,
                    QString* reason = nullptr);
