#pragma once
// A list of the rows that belong to the current record of a master list, shown in the
// same window: re-read whenever the master moves, new rows only while the master has a
// record, never more rights than the screen it belongs to, no exit button of its own.
#include "base_forms.h"

class QGroupBox;

class TDetailPane : public TfrmBaseMasterDBGridForm {
    Q_OBJECT
public:
    // `rows` takes the master's key as its parameter MASTER_ID.
    TDetailPane(const FormStrings& fs, DataSet* rows, QWidget* parent);
    // Follows the current record of `master` (again after the master window rebinds).
    void follow(RecordSet* master, int screenRights);
    // A pane that only shows: its new, edit and delete are hidden.
    void showOnly();
    // Reads the rows of the master's current record now.
    void followMaster(bool always);

private:
    bool m_showOnly = false;
};

// Grows a window with panes (or its MDI frame) to at least `size`, within the work area,
// and centres the frame there: the list alone would size it to its own few rows.
void GrowWithPanes(QWidget* window, QSize size);

// A titled frame (" Полета") for a pane: create the pane with the frame as its parent.
QGroupBox* PaneFrame(const QString& title, QWidget* parent);
