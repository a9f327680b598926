#pragma once
// "Уведомления НАП": the employment contracts, annexes and terminations of a period, marked
// as regular or correction records, the notification file ("Файл за НАП") with its
// covering letter, and the letter from the text template "UTD.TXT".
#include "base_forms.h"

#include "notification_store.h"

class MemTable;
class Tdm;

class TfrmLS_NOI : public TfrmBaseMasterReportsForm {
    Q_OBJECT
public:
    TfrmLS_NOI(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    bool RunReport() override;

    void writeFile();
    void printTemplateLetter();
    // The mark of the current row: "K"; Space: " " <-> "*"; all rows "*" or " ".
    void markCorrection();
    void toggleMark();
    void markAll(QChar mark);

    MemTable* list() const { return m_list; }
    const QVector<notify::ContractEvent>& events() const { return m_events; }
    class QCheckBox* chkBefore2017;
    QAction* actFile;
    QAction* actLetter;
    QAction* actCorrection;
    QAction* actMarkAll;
    QAction* actUnmarkAll;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMark(int row, QChar mark);
    void updateCommands();
    Tdm& m_dm;
    MemTable* m_list;
    MemTable* m_letterLines;
    QVector<notify::ContractEvent> m_events;
};

// "aLS_NOI".
void OpenLsNoi(Tdm& dm);
