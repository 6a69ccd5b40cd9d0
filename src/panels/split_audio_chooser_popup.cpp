/*
 * Builds the dialog that lets the user pick one of several overlapping sound clips. The
 * constructor makes a row for each clip id and keeps the id in the row's user data, from which the
 * later steps read it back. The current row decides what Play previews and what Split chooses.
 * Both ways to accept write selectedClipId before closing the dialog.
 */
#include "panels/split_audio_chooser_popup.h"

#include "director/core/director.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SplitAudioChooserPopup::SplitAudioChooserPopup(const std::vector<int>& clipIds, int frame,
                                               QWidget* parent)
    : QDialog(parent), m_clipIds(clipIds), m_frame(frame)
{
    setWindowTitle(tr("Split Audio"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        tr("Multiple audio clips overlap the playhead. Choose which clip to split:"), this));
    m_list = new QListWidget(this);
    layout->addWidget(m_list);

    const Director& d = Director::instance();
    for (int id : m_clipIds) {
        QString name = d.soundClipDisplayName(id);
        if (name.isEmpty())
            name = tr("Untitled");
        const SoundClip* clip = d.soundClipById(id);
        // The start is shown counting from 1, so a clip stored at frame 0 reads "starts at frame
        // 1". An id that finds no clip also shows 1.
        const int start = clip ? clip->start + 1 : 1;
        auto* item =
            new QListWidgetItem(tr("%1 (starts at frame %2)").arg(name, QString::number(start)));
        // Rows are told apart by this id, since two clips may show the same name.
        item->setData(Qt::UserRole, id);
        m_list->addItem(item);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);

    auto* buttons = new QHBoxLayout;
    m_play = new QPushButton(tr("Play"), this);
    m_split = new QPushButton(tr("Split"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(m_play);
    buttons->addStretch();
    buttons->addWidget(m_split);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    // Row 0 was selected before the signal below was connected, so the buttons need this first
    // update.
    updateButtons();

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        // Without a current row the dialog stays open.
        if (QListWidgetItem* item = m_list->currentItem()) {
            selectedClipId = item->data(Qt::UserRole).toInt();
            accept();
        }
    });
    connect(m_play, &QPushButton::clicked, this, &SplitAudioChooserPopup::playSelected);
    connect(m_split, &QPushButton::clicked, this, &SplitAudioChooserPopup::acceptSplit);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(420, 260);
}

void SplitAudioChooserPopup::playSelected()
{
    if (QListWidgetItem* item = m_list->currentItem())
        Director::instance().previewSoundAt(item->data(Qt::UserRole).toInt());
}

void SplitAudioChooserPopup::acceptSplit()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    selectedClipId = item->data(Qt::UserRole).toInt();
    accept();
}

void SplitAudioChooserPopup::updateButtons()
{
    const bool chosen = m_list->currentItem() != nullptr;
    m_play->setEnabled(chosen);
    m_split->setEnabled(chosen);
}
