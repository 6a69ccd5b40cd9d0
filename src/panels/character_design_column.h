#pragma once

#include <QWidget>

// The side column of the character workspace. Empty until the character tools are built.
class CharacterDesignColumn : public QWidget
{
    Q_OBJECT
public:
    explicit CharacterDesignColumn(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("CharacterDesignColumn"));
    }
};
