#pragma once

#include <QObject>

// An empty object type of the document model, with no fields or behaviour of its own.
class Global : public QObject
{
    Q_OBJECT
};
