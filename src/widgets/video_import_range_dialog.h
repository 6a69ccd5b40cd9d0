#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;

// The start and end, in seconds, of the part of a video clip to import. The two boxes keep each
// other consistent: the end stays after the start, within the clip and within the longest import.
class VideoImportRangeDialog : public QDialog
{
    Q_OBJECT
public:
    // clipLength 0 or less: the caller does not know the clip's length.
    VideoImportRangeDialog(double clipLength, double longestImport, QWidget* parent = nullptr);

    double startSeconds() const;
    double endSeconds() const;

    QDoubleSpinBox* startBox() const { return m_startBox; }
    QDoubleSpinBox* endBox() const { return m_endBox; }
    QLabel* lengthLabel() const { return m_lengthLabel; }
    QLabel* infoLabel() const { return m_infoLabel; }

public slots:
    void syncFromStart();
    void syncFromEnd();
    void updateLengthLabel();

private:
    double m_clipLength = 0.0;
    double m_longestImport = 0.1;
    QDoubleSpinBox* m_startBox = nullptr;
    QDoubleSpinBox* m_endBox = nullptr;
    QLabel* m_lengthLabel = nullptr;
    bool m_syncing = false;
    QLabel* m_infoLabel = nullptr;
};
