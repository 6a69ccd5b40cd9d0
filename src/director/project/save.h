#pragma once

// What a save thread takes and what it hands back to the GUI thread.

#include <QString>
#include <QtGlobal>

#include <memory>

class Director;
struct SceneSnapshot;

struct SceneSaveJob
{
    Director* director = nullptr;
    std::shared_ptr<SceneSnapshot> snapshot;
    quint64 generation = 0;
    bool userSave = false;
};

struct SceneSaveCompletion
{
    Director* director = nullptr;
    std::shared_ptr<SceneSnapshot> snapshot;
    quint64 generation = 0;
    bool success = false;
    QString path;
    bool userSave = false;
    QString error;
};
