#pragma once
// Adding recapitulations of several sheets: the totals of one recapitulation, saved to a
// text file and increased by the files of other sheets.
#include "recap_eval.h"

#include <QDialog>

#include <functional>
#include <vector>

class MemTable;
class QPlainTextEdit;

class TfrmAddRecap : public QDialog {
    Q_OBJECT
public:
    TfrmAddRecap(const QString& caption, std::vector<RecapResultRow> rows, QWidget* parent = nullptr);

    const std::vector<RecapResultRow>& rows() const { return m_rows; }
    QString memoText() const;
    // The file to save to (`save`) or to load, asked from the operator (tests answer it).
    std::function<QString(bool save)> chooseFile;

    void save();
    void load();

private:
    void showRows();

    std::vector<RecapResultRow> m_rows;
    MemTable* m_table;
    QPlainTextEdit* m_memo;
};
