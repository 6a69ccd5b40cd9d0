#pragma once

// Collects what the PSD reader writes to its logging category while it lives. The category is
// quiet by default; the capture switches its warnings on and puts everything back at the end.

#include "media/psd_reader.h"

#include <QLoggingCategory>
#include <QStringList>

namespace psdtest {

class PsdLogCapture
{
public:
    PsdLogCapture()
    {
        messages().clear();
        auto& category = const_cast<QLoggingCategory&>(lcPsd());
        wasEnabled_ = category.isWarningEnabled();
        category.setEnabled(QtWarningMsg, true);
        previous_ = qInstallMessageHandler(&PsdLogCapture::handle);
    }
    ~PsdLogCapture()
    {
        qInstallMessageHandler(previous_);
        const_cast<QLoggingCategory&>(lcPsd()).setEnabled(QtWarningMsg, wasEnabled_);
    }
    PsdLogCapture(const PsdLogCapture&) = delete;
    PsdLogCapture& operator=(const PsdLogCapture&) = delete;

    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }
    // The messages that contain the text.
    static QStringList containing(const QString& text) { return messages().filter(text); }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && QByteArray(context.category) == "vk.media.psd")
            messages().append(message);
    }

    QtMessageHandler previous_ = nullptr;
    bool wasEnabled_ = false;
};

} // namespace psdtest
