#include "detail_pane.h"

#include "forms_env.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>

TDetailPane::TDetailPane(const FormStrings& fs, DataSet* rows, QWidget* parent) : TfrmBaseMasterDBGridForm(fs, parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    autoSize = false;
    openOnBind = false;
    refreshAfterCommit = true;
    hideCommand(actExit);
    rows->setParent(this);
    if (parent && parent->layout()) parent->layout()->addWidget(this);
    rows->setParam(QStringLiteral("MASTER_ID"), QVariant());
    SetDataSet(rows);
}

void TDetailPane::showOnly()
{
    for (QAction* a : {actNew, actEdit, actDelete}) hideCommand(a);
    m_showOnly = true;
    setReadOnly(true);
}

void TDetailPane::follow(RecordSet* master, int screenRights)
{
    if (masterDataSet) disconnect(masterDataSet, nullptr, this, nullptr);
    masterDataSet = master;
    limitRightsTo(screenRights);
    if (m_showOnly) setReadOnly(true);
    if (!master) return;
    const auto follow = [this] { Guarded(this, [this] { followMaster(false); }); };
    connect(master, &RecordSet::currentChanged, this, follow);
    connect(master, &RecordSet::stateChanged, this, follow);
    connect(master, &RecordSet::dataReset, this, [this] { Guarded(this, [this] { followMaster(true); }); });
    followMaster(true);
}

void TDetailPane::followMaster(bool always)
{
    DataSet* rows = dbDataSet();
    if (!rows || rows->isEditing()) return;
    RecordSet* master = masterDataSet;
    const bool current = master && master->isActive() && master->recNo() >= 0 && master->state() == RecordSet::State::Browse;
    const QVariant key = current ? master->value(QStringLiteral("ID")) : QVariant();
    const QVariant shown = rows->param(QStringLiteral("MASTER_ID"));
    if (!always && rows->isActive() && shown.isNull() == key.isNull() && shown == key) {
        updateActions();
        return;
    }
    rows->setParam(QStringLiteral("MASTER_ID"), key);
    Reopen(*rows);
    if (!rows->isEmpty() && rows->recNo() < 0) rows->first();
    grid()->fitColumns();
    updateActions();
}

QGroupBox* PaneFrame(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(2, 2, 2, 2);
    return box;
}

void GrowWithPanes(QWidget* window, QSize size)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub) {
        window->resize(window->size().expandedTo(size));
        return;
    }
    QSize want = sub->size().expandedTo(size);
    if (Env().mdi) want = want.boundedTo(Env().mdi->viewport()->size() - QSize(5, 25));
    sub->resize(want);
    if (Env().mdi) {
        const QRect area = Env().mdi->viewport()->rect();
        sub->move(std::max(0, (area.width() - sub->width()) / 2), std::max(0, (area.height() - sub->height()) / 2));
    }
}
