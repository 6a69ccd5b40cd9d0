#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QTranslator>

namespace vktest {

// A translator installed for its lifetime, so that a test tells a text the program put through
// the translator from one it did not. Either it marks every text of `context` (of every context
// when `context` is empty) with `pattern`, %1 standing for the source text, or it answers from a
// table of source texts and leaves every other text alone.
class TestTranslator : public QTranslator
{
public:
    explicit TestTranslator(QString pattern = QStringLiteral("[%1]"), QByteArray context = {})
        : m_pattern(std::move(pattern)), m_context(std::move(context))
    {
        QCoreApplication::installTranslator(this);
    }
    explicit TestTranslator(QHash<QString, QString> table) : m_table(std::move(table))
    {
        QCoreApplication::installTranslator(this);
    }
    ~TestTranslator() override { QCoreApplication::removeTranslator(this); }
    TestTranslator(const TestTranslator&) = delete;
    TestTranslator& operator=(const TestTranslator&) = delete;

    // What the pattern makes of `source`.
    QString marked(const char* source) const { return m_pattern.arg(QString::fromUtf8(source)); }

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override
    {
        if (!source || !*source)
            return {};
        if (!m_table.isEmpty())
            return m_table.value(QString::fromUtf8(source));
        if (!m_context.isEmpty() && m_context != context)
            return {};
        return marked(source);
    }

private:
    QString m_pattern;
    QByteArray m_context;
    QHash<QString, QString> m_table;
};

} // namespace vktest
