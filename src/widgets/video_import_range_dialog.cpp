/*
 * Builds a modal dialog with two spin boxes and keeps their values a legal range while the user
 * edits either one. The constructor derives the box limits from the clip length, or from a
 * generous fallback when that length is unknown, and connects each box to its own sync slot. An
 * edit to one box moves the other only as far as needed, under a flag that stops the two slots
 * from answering each other. Each sync ends by rewriting the length label, and the caller reads
 * the result through the two getters.
 */
#include "widgets/video_import_range_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>

VideoImportRangeDialog::VideoImportRangeDialog(double clipLength, double longestImport,
                                               QWidget* parent)
    : QDialog(parent), m_clipLength(clipLength), m_longestImport(std::max(0.1, longestImport))
{
    setWindowTitle(tr("Import Video — Choose Range"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    // With an unknown length the boxes still need a ceiling: a longest import of 30 gives 3600,
    // one of 600 gives 6000.
    const double upper =
        m_clipLength > 0.0 ? m_clipLength : std::max(3600.0, 10.0 * m_longestImport);

    m_startBox = new QDoubleSpinBox(this);
    m_startBox->setDecimals(2);
    m_startBox->setSingleStep(0.1);
    m_startBox->setSuffix(tr(" s"));
    // Stopping 0.1 short of the upper limit leaves room for the smallest gap the sync slots
    // enforce.
    m_startBox->setRange(0.0, std::max(0.0, upper - 0.1));
    m_startBox->setValue(0.0);

    m_endBox = new QDoubleSpinBox(this);
    m_endBox->setDecimals(2);
    m_endBox->setSingleStep(0.1);
    m_endBox->setSuffix(tr(" s"));
    m_endBox->setRange(0.1, upper);
    // The dialog opens on the longest legal range from zero: a 4 second clip with a limit of 10
    // starts at 0 to 4.
    m_endBox->setValue(std::min(m_longestImport, upper));
    // The boxes correct each other: a value is complete only when typing stops, or typing 12
    // would pass through 1 and move the other box.
    m_startBox->setKeyboardTracking(false);
    m_endBox->setKeyboardTracking(false);

    m_lengthLabel = new QLabel(this);

    const QString info =
        m_clipLength > 0.0
            ? tr("This clip is %1 seconds long. Import at most %2 seconds.")
                  .arg(QLocale::system().toString(m_clipLength, 'f', 1),
                       QLocale::system().toString(m_longestImport, 'f', 0))
            : tr("Could not determine clip length. Choose a start and end (at most %1 seconds).")
                  .arg(QLocale::system().toString(m_longestImport, 'f', 0));
    m_infoLabel = new QLabel(info, this);
    m_infoLabel->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(tr("Start:"), m_startBox);
    form->addRow(tr("End:"), m_endBox);
    form->addRow(tr("Length:"), m_lengthLabel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_infoLabel);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Connected only now because the slots use both boxes and the length label, and the initial
    // setValue calls above must not trigger them. The label therefore needs its first text from
    // the explicit call below.
    connect(m_startBox, &QDoubleSpinBox::valueChanged, this,
            &VideoImportRangeDialog::syncFromStart);
    connect(m_endBox, &QDoubleSpinBox::valueChanged, this, &VideoImportRangeDialog::syncFromEnd);
    updateLengthLabel();

    resize(420, sizeHint().height());
}

double VideoImportRangeDialog::startSeconds() const
{
    return m_startBox->value();
}

double VideoImportRangeDialog::endSeconds() const
{
    return m_endBox->value();
}

// The start wins and the end gives way. With a limit of 5 and a range of 0 to 5, a start of 8 puts
// the end at 8.1; with a range of 3 to 8, a start of 1 pulls the end back to 6.
void VideoImportRangeDialog::syncFromStart()
{
    if (m_syncing)
        return;
    // Setting the end box below emits its valueChanged at once, and without the flag syncFromEnd
    // would run in the middle of this correction.
    m_syncing = true;
    const double s = m_startBox->value();
    const double e = m_endBox->value();
    double end = e > s ? e : s + 0.1;
    if (end - s > m_longestImport)
        end = s + m_longestImport;
    if (m_clipLength > 0.0 && end > m_clipLength)
        end = m_clipLength;
    m_endBox->setValue(end);
    m_syncing = false;
    updateLengthLabel();
}

void VideoImportRangeDialog::syncFromEnd()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const double s = m_startBox->value();
    const double e = m_endBox->value();
    double start = e > s ? s : std::max(e - 0.1, 0.0);
    // The start cannot go negative here: the subtraction runs only when the gap exceeds the limit,
    // so the result is later than the old start. With a limit of 5, a range of 0 to 12 becomes 7
    // to 12.
    if (e - start > m_longestImport)
        start = e - m_longestImport;
    m_startBox->setValue(start);
    m_syncing = false;
    updateLengthLabel();
}

void VideoImportRangeDialog::updateLengthLabel()
{
    m_lengthLabel->setText(
        tr("%1 s (max %2 s)")
            .arg(QLocale::system().toString(endSeconds() - startSeconds(), 'f', 2),
                 QLocale::system().toString(m_longestImport, 'f', 0)));
}
