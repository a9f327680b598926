// The edit dialogs of the form framework: automatic numbering and rounding before a save,
// the caption of a record posted at once, lookups that choose their only row and refuse
// to edit a fixed one, and the searchable choice window.
#include "test_ui_support.h"

#include "base_forms.h"
#include "edit_forms.h"
#include "grid.h"
#include "message_box.h"
#include "text/text_utils.h"

#include <QComboBox>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

using namespace uitest;

class TestUiEditForms : public QObject {
    Q_OBJECT

    struct Scene {
        // The connected workspace whose data module supplies the database and the transaction
        // every test uses.
        Workspace ws;
        FormStrings fs;
        Scene()
        {
            setUser(0, 255, QStringLiteral("Администратор"));
            ws.connect();
            // T_ROWS has no generator or defaults of its own; NUMBER, AMOUNT and WHOLE are the
            // columns the numbering and rounding checks read back.
            testsupport::execAll(ws.dm->Database, {"CREATE TABLE T_ROWS (ID INTEGER NOT NULL PRIMARY KEY, NUMBER INTEGER, NAME VARCHAR(30), "
                                      "AMOUNT DOUBLE PRECISION, WHOLE DOUBLE PRECISION)"});
            // These strings feed the dialog texts: the entity "ред" appears in the caption
            // "Добавяне на ред".
            fs.fsCaption = QStringLiteral("Редове");
            fs.fsEntity = QStringLiteral("ред");
            fs.fsGender = QStringLiteral("m");
            fs.fsTableName = QStringLiteral("T_ROWS");
            fs.dm = ws.dm.get();
        }
        // The rows table as the lists see it: statements, generator and display formats.
        DataSet* rows(QObject* parent)
        {
            // Callers either pass nullptr and hold the set in a unique_ptr, or pass the list
            // window as the set's parent.
            auto* set = new DataSet(ws.dm->Database, ws.dm->Transaction, parent);
            set->setSelectSQL(QStringLiteral("select * from T_ROWS order by ID"));
            set->setInsertSQL(QStringLiteral("insert into T_ROWS (ID, NUMBER, NAME, AMOUNT, WHOLE) values (:ID, :NUMBER, :NAME, :AMOUNT, :WHOLE)"));
            set->setModifySQL(QStringLiteral("update T_ROWS set NUMBER = :NUMBER, NAME = :NAME, AMOUNT = :AMOUNT, WHOLE = :WHOLE where ID = :OLD_ID"));
            set->setDeleteSQL(QStringLiteral("delete from T_ROWS where ID = :OLD_ID"));
            set->setRefreshSQL(QStringLiteral("select * from T_ROWS where ID = :ID"));
            set->setGenerator(QStringLiteral("GENERAL_GEN_ID"));
            set->fieldSettings(QStringLiteral("ID")).visible = false;
            // The display formats decide the rounding on save: "0.00" turns 2.346 into 2.35 and
            // "0" turns it into 2.0.
            set->fieldSettings(QStringLiteral("AMOUNT")).displayFormat = QStringLiteral("0.00");
            set->fieldSettings(QStringLiteral("WHOLE")).displayFormat = QStringLiteral("0");
            // The set is opened inside the workspace transaction, as the forms do.
            InTransaction(ws.dm->Transaction, [&] { set->open(); });
            return set;
        }
        // Reads through ws.committed, unlike SelectValue on the open transaction, so only
        // committed rows are seen.
        QVariant value(const QString& sql) { return ws.committed(sql); }
    };

    // QVERIFY in a void helper records the failure and returns from this helper only, not from the
    // calling test.
    static void setText(TfrmBaseEditForm* d, const char* field, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(d->controlOf(QLatin1String(field)));
        QVERIFY(edit);
        edit->setText(text);
    }

private Q_SLOTS:
    void initTestCase() { templateDatabase(); }

    void numberingAndRoundingBeforeTheSave()
    {
        Scene s;
        // The set has no parent, so the unique_ptr owns it.
        std::unique_ptr<DataSet> set(s.rows(nullptr));
        // As once the first list window of the run has opened.
        AuditTrail::SetEnabled(true);
        // Answers modal windows as they open. Each expect callback returns false for a widget it
        // does not handle.
        ModalAnswers answers;
        // The next dialog gets these texts and is saved.
        auto fill = [&](const QString& name, const QString& number, const QString& amount, const QString& whole) {
            answers.expect([=](QWidget* w) {
                auto* d = qobject_cast<TfrmBaseEditForm*>(w);
                if (!d) return false;
                setText(d, "NAME", name);
                setText(d, "NUMBER", number);
                setText(d, "AMOUNT", amount);
                setText(d, "WHOLE", whole);
                // If the save is refused, the dialog stays visible; rejecting it ends the modal
                // loop so the edit call can return.
                d->okButton()->click();
                if (d->isVisible()) d->reject();
                return true;
            });
        };
        auto save = [&](const QString& name, const QString& number, const QString& amount, const QString& whole, bool inserting) {
            fill(name, number, amount, whole);
            // A new record goes through EditNewRecord; an edit works on the row the set's cursor
            // is on.
            const bool saved = inserting ? EditNewRecord(set.get(), s.fs) : EditCurrentRecord(set.get(), s.fs);
            // Committing after each dialog lets the committed reads below see the saved row.
            s.ws.dm->Transaction.commitRetaining();
            return saved;
        };
        // The table is empty: the maximum of no rows counts as 0.
        QVERIFY(save(QStringLiteral("Първи"), QString(), QStringLiteral("2.346"), QStringLiteral("2.346"), true));
        // The maximum of no rows is 0, so the first number is 0 + 1 = 1.
        QCOMPARE(s.value(QStringLiteral("select NUMBER from T_ROWS where NAME = 'Първи'")).toInt(), 1);
        QCOMPARE(s.value(QStringLiteral("select AMOUNT from T_ROWS where NAME = 'Първи'")).toDouble(), 2.35);
        QCOMPARE(s.value(QStringLiteral("select WHOLE from T_ROWS where NAME = 'Първи'")).toDouble(), 2.0);
        // The empty WHOLE text is left empty, and only NUMBER is filled in automatically.
        QVERIFY(save(QStringLiteral("Втори"), QString(), QStringLiteral("-1.005"), QString(), true));
        // The maximum is now 1, so the second row gets 2.
        QCOMPARE(s.value(QStringLiteral("select NUMBER from T_ROWS where NAME = 'Втори'")).toInt(), 2);
        // The test expects the halfway value -1.005 to round away from zero to -1.01.
        QCOMPARE(s.value(QStringLiteral("select AMOUNT from T_ROWS where NAME = 'Втори'")).toDouble(), -1.01);
        // An emptied number of an existing row comes back.
        QVERIFY(set->locate(QStringLiteral("NAME"), QStringLiteral("Първи")));
        // If the emptied number were filled in again as maximum + 1, it would be 3; the test
        // expects the row's own 1.
        QVERIFY(save(QStringLiteral("Първи"), QString(), QStringLiteral("1"), QString(), false));
        QCOMPARE(s.value(QStringLiteral("select NUMBER from T_ROWS where NAME = 'Първи'")).toInt(), 1);
        // Every save and its kind are in the audit trail.
        QCOMPARE(s.value(QStringLiteral("select count(*) from USER_ACTIONS where TABLE_NAME = 'T_ROWS'")).toInt(), 3);
        QCOMPARE(s.value(QStringLiteral("select count(*) from USER_ACTIONS where TABLE_NAME = 'T_ROWS' and ACTION_TYPE = 2")).toInt(), 1);
        // Numbering commits nothing: a row written before the dialog in the same unit and the
        // numbered row go, or stay, together.
        ExecSQL(s.ws.dm->Transaction, QStringLiteral("insert into T_ROWS (ID, NUMBER, NAME) values (900, 7, 'Преди')"));
        fill(QStringLiteral("Трети"), QString(), QString(), QString());
        // No commitRetaining follows this save, unlike the saves above.
        QVERIFY(EditNewRecord(set.get(), s.fs));
        // The uncommitted 7 counts toward the maximum, so max(1, 2, 7) + 1 = 8. It is read through
        // the same transaction because nothing is committed yet.
        QCOMPARE(SelectValue(s.ws.dm->Transaction, QStringLiteral("select NUMBER from T_ROWS where NAME = 'Трети'")).toInt(), 8);
        s.ws.dm->Transaction.rollbackRetaining();
        // The rollback removes both rows, which shows that numbering committed neither of them.
        QCOMPARE(s.value(QStringLiteral("select count(*) from T_ROWS where NAME in ('Преди', 'Трети')")).toInt(), 0);
    }

    // What a field cannot take is refused as the operator leaves the field, naming it, and
    // the focus goes back to it; nothing is saved until it is mended.
    void aFieldRefusesWhatItCannotTake_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("service");   // NUMBER as a length of service, "Стаж"
        // The messages name the field by the display label the test sets: Сума, Номер or Стаж.
        QTest::newRow("letter in an amount") << "AMOUNT" << "12а" << "Сума: '12а' не е валидно число!" << false;
        QTest::newRow("fraction in a whole number") << "NUMBER" << "1.5" << "Номер: '1.5' не е валидно цяло число!" << false;
        // The NAME validator refuses the digit and names it.
        QTest::newRow("check of the field") << "NAME" << "София1" << "Непозволен символ: 1" << false;
        // With days360 set, NUMBER is typed as YY:MM:DD, and 13 months is outside 0..11.
        QTest::newRow("months of a length of service") << "NUMBER" << "01:13:00" << "Стаж: Позволени стойности за месеци: 0..11!" << true;
        QTest::newRow("a length of service in words") << "NUMBER" << "една година"
                                                    << "Стаж: Въведете години, месеци и дни във вида ГГ:ММ:ДД!" << true;
    }
    void aFieldRefusesWhatItCannotTake()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, service);
        Scene s;
        std::unique_ptr<DataSet> set(s.rows(nullptr));
        set->fieldSettings(QStringLiteral("AMOUNT")).displayLabel = QStringLiteral("Сума");
        set->fieldSettings(QStringLiteral("NUMBER")).displayLabel = service ? QStringLiteral("Стаж") : QStringLiteral("Номер");
        set->fieldSettings(QStringLiteral("NUMBER")).days360 = service;
        // A null NAME passes with an empty string. Otherwise, whatever ValidateSettlementName
        // returns is the text the test expects as the message.
        set->fieldSettings(QStringLiteral("NAME")).validator = [](const QVariant& v) {
            return v.isNull() ? QString() : ValidateSettlementName(v.toString());
        };
        // The message boxes are answered in order: the first when leaving the field, the second on
        // the OK click.
        ModalAnswers box;
        box.answer(MessageButtonText(MsgButton::Ok));   // leaving the field
        box.answer(MessageButtonText(MsgButton::Ok));   // "Запис" with the value still there
        ModalAnswers answers;
        bool refocused = false, stillOpen = false;
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmBaseEditForm*>(w);
            if (!d) return false;
            auto* edit = qobject_cast<QLineEdit*>(d->controlOf(field));
            typeText(edit, typed);
            // Tab leaves the field, and that is when the refusal happens; processFor lets the
            // message box and the focus change run.
            QTest::keyClick(edit, Qt::Key_Tab);
            processFor(200);
            refocused = d->focusWidget() == edit;
            d->okButton()->click();
            processFor(200);
            // A dialog that is still visible after OK means the save was refused.
            stillOpen = d->isVisible();
            // Rejecting closes the dialog, so EditNewRecord returns false.
            d->reject();
            return true;
        });
        QVERIFY(!EditNewRecord(set.get(), s.fs));
        // Both refusals must carry the same message.
        QCOMPARE(box.messages.value(0), message);
        QCOMPARE(box.messages.value(1), message);
        QVERIFY(refocused);
        QVERIFY(stillOpen);
        // Nothing reached the table.
        QCOMPARE(s.value(QStringLiteral("select count(*) from T_ROWS")).toInt(), 0);
    }

    // The shared tables check their fields and give new rows their starting values.
    void sharedTablesCheckFieldsAndStartNewRows()
    {
        Scene s;
        // Opens a shared table as the application creates it and sets one field on a pending row.
        // A value that is taken must come with an empty expected message; a refused one must throw
        // AppError with exactly that message. The pending row is cancelled either way.
        auto check = [&](const char* table, const char* field, const QVariant& value, const QString& message) {
            std::unique_ptr<DataSet> set(s.ws.data->create(QLatin1String(table), nullptr));
            InTransaction(s.ws.dm->Transaction, [&] { set->open(); });
            set->append();
            try {
                set->setValue(QLatin1String(field), value);
                QCOMPARE(QString(), message);
            } catch (const AppError& e) {
                QCOMPARE(e.message(), message);
            }
            set->cancel();
        };
        check("COMPANY", "BOS_EGN", QStringLiteral("7501010001"), QStringLiteral("Въведете валидно ЕГН!"));
        // An empty EGN is taken.
        check("COMPANY", "BOS_EGN", QString(), QString());
        // The two account numbers differ only in their last digit; one is refused and the other is
        // taken.
        check("COMPANY", "ACCOUNT", QStringLiteral("BG80BNBG96611020345679"), QStringLiteral("Въведете валиден IBAN!"));
        check("COMPANY", "D_ACCOUNT", QStringLiteral("BG80BNBG96611020345678"), QString());
        check("OFFICES", "CIPHER_NKP", QStringLiteral("1234"), QStringLiteral("Некоректен \"Код по НКП\"!"));
        check("CITIES", "NAME", QStringLiteral("Sofia"), QStringLiteral("Непозволен символ: S"));
        // The expected text comes from ValidateYearField itself, so this check holds whether 1999
        // is taken or refused.
        check("NORM_EXPENSE", "YYYY", 1999, ValidateYearField(1999));

        // A sick type's minimum service reads and is typed as years, months and days.
        {
            std::unique_ptr<DataSet> set(s.ws.data->create(QStringLiteral("SICK_TYPES"), nullptr));
            InTransaction(s.ws.dm->Transaction, [&] { set->open(); });
            set->append();
            set->field(QStringLiteral("MIN_PRACTICE")).setText(QStringLiteral("00:06:00"));
            // Six months of 30 days each: 6 × 30 = 180.
            QCOMPARE(set->value(QStringLiteral("MIN_PRACTICE")).toInt(), 180);
            QCOMPARE(set->field(QStringLiteral("MIN_PRACTICE")).displayText(), QStringLiteral("00:06:00"));
            QCOMPARE(set->field(QStringLiteral("MIN_PRACTICE")).editText(), QStringLiteral("00:06:00"));
            // A 30 in the days place is refused with ConversionError rather than AppError.
            QVERIFY_THROWS_EXCEPTION(ConversionError, set->field(QStringLiteral("MIN_PRACTICE")).setText(QStringLiteral("00:00:30")));
            set->cancel();
        }

        // Each entry is a table, a field and the value a freshly appended row must already hold.
        const QList<std::tuple<const char*, const char*, int>> starts{
            {"SICK_TYPES", "HAVE_NUMBER", 1}, {"SICK_TYPES", "DEC_WORK_DAYS", 1}, {"EXTRA_SUMS", "MONTHLY", 0}, {"COMPANY", "BUDGET", 0}};
        for (const auto& [table, field, value] : starts) {
            std::unique_ptr<DataSet> set(s.ws.data->create(QLatin1String(table), nullptr));
            InTransaction(s.ws.dm->Transaction, [&] { set->open(); });
            set->append();
            // On failure, the field's name is given as the message.
            QVERIFY2(!set->value(QLatin1String(field)).isNull(), field);
            QCOMPARE(set->value(QLatin1String(field)).toInt(), value);
            set->cancel();
        }
    }

    // A list that posts new records at once still calls its dialog "Добавяне", and a
    // cancelled dialog takes the posted row away again.
    void recordPostedAtOnceAndCancelled()
    {
        Scene s;
        TfrmBaseMasterDBGridForm list(s.fs);
        // The list lives on the stack, so it must not delete itself when it closes.
        list.setAttribute(Qt::WA_DeleteOnClose, false);
        // With this flag, the new row is posted before the dialog opens.
        list.postNewAtOnce = true;
        list.SetDataSet(s.rows(&list));
        ModalAnswers answers;
        QString caption;
        int whileOpen = -1;
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmBaseEditForm*>(w);
            if (!d) return false;
            caption = d->windowTitle();
            // Read through the open transaction while the dialog is up: the row is already posted,
            // so the count is 1.
            whileOpen = SelectValue(s.ws.dm->Transaction, QStringLiteral("select count(*) from T_ROWS")).toInt();
            d->cancelButton()->click();
            return true;
        });
        list.actNew->trigger();
        QCOMPARE(caption, QStringLiteral("Добавяне на ред"));
        QCOMPARE(whileOpen, 1);
        // After the cancel, neither the committed table nor the set keeps the row.
        QCOMPARE(s.value(QStringLiteral("select count(*) from T_ROWS")).toInt(), 0);
        QCOMPARE(list.dataSet()->recordCount(), 0);
    }

    void lookupChoosesItsOnlyRowAndKeepsFixedRowsFixed()
    {
        Scene s;
        const QVariant sofia = s.value(QStringLiteral("select ID from DISTRICTS where NAME = 'София-град'"));
        QVERIFY(!sofia.isNull());
        // Cities over a one-row list of districts whose row may not be edited.
        std::unique_ptr<DataSet> cities(s.ws.data->create(QStringLiteral("CITIES"), nullptr));
        auto* districts = new DataSet(s.ws.dm->Database, s.ws.dm->Transaction, cities.get());
        // The literal 0 in the EDITABLE column marks the single row as fixed, and the test expects
        // Edit to be disabled for it.
        districts->setSelectSQL(QStringLiteral("select ID, NAME, 0 EDITABLE from DISTRICTS where ID = :ID"));
        districts->setModifySQL(QStringLiteral("update DISTRICTS set NAME = :NAME where ID = :OLD_ID"));
        districts->setParam(QStringLiteral("ID"), sofia);
        // Points the first lookup of CITIES at this one-row set; cities, as its parent, owns it.
        EnsureExtras(*cities).lookups.first().lookupDataSet = districts;
        InTransaction(s.ws.dm->Transaction, [&] { cities->open(); });
        const FormStrings fs = GetFormStrings(*s.ws.dm, QStringLiteral("CITIES"));
        ModalAnswers answers;
        QVariant chosen;
        bool plusShown = false, mayAdd = false, mayEdit = true;
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmBaseEditForm*>(w);
            if (!d) return false;
            auto* frame = d->findChild<TfmLookupFrame*>();
            if (frame) {
                chosen = frame->value();
                plusShown = frame->plusButton()->isVisibleTo(d);
                // Emitting aboutToShow makes the frame update its actions without opening the
                // menu.
                frame->plusButton()->menu()->aboutToShow();
                mayAdd = frame->actAdd->isEnabled();
                mayEdit = frame->actEdit->isEnabled();
            }
            d->reject();
            return true;
        });
        // The dialog is rejected, so the result is not checked.
        EditNewRecord(cities.get(), fs);
        // With only one row to offer, the lookup picks it by itself.
        QCOMPARE(chosen, sofia);
        QVERIFY(plusShown);
        QVERIFY(mayAdd);
        QVERIFY(!mayEdit);
    }

    void choosingARecord()
    {
        MemTable people;
        people.addField(QStringLiteral("ID"), FbColumn::Kind::Integer);
        people.addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 30, QStringLiteral("Име"));
        people.addField(QStringLiteral("EGN"), FbColumn::Kind::Text, 10, QStringLiteral("ЕГН"));
        people.open();
        const QList<std::tuple<int, QString, QString>> rows{
            {11, QStringLiteral("Петър"), QStringLiteral("7501011234")},
            {12, QStringLiteral("Иван"), QStringLiteral("8002021234")},
            {13, QStringLiteral("Ивайло"), QStringLiteral("8503031234")}};
        for (const auto& [id, name, egn] : rows) {
            people.append();
            people.setValue(QStringLiteral("ID"), id);
            people.setValue(QStringLiteral("NAME"), name);
            people.setValue(QStringLiteral("EGN"), egn);
            people.post();
        }
        // The cursor starts on Петър, who is filtered out below.
        people.first();
        ModalAnswers answers;
        QString caption;
        QList<int> visible;
        bool chooseEnabledWithNothing = true;
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmBaseEditForm*>(w);
            if (!d) return false;
            caption = d->windowTitle();
            QTableView* view = d->findChild<TDBGrid*>()->view();
            // Counts the rows the grid does not hide, that is, the ones the search leaves shown.
            auto count = [view] {
                int n = 0;
                for (int r = 0; r < view->model()->rowCount(); ++r) n += !view->isRowHidden(r);
                return n;
            };
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("edSearchNAME"));
            auto* egn = d->findChild<QLineEdit*>(QStringLiteral("edSearchEGN"));
            // "ив" matches Иван and Ивайло: 2. Adding "85" on EGN leaves only Ивайло: 1. The "9"
            // typed next leaves none. Clearing EGN brings back 2.
            typeText(name, QStringLiteral("ив"));
            visible << count();
            typeText(egn, QStringLiteral("85"));
            visible << count();
            typeText(egn, QStringLiteral("9"));
            visible << count();
            // With no row shown, choosing must be disabled.
            chooseEnabledWithNothing = d->okButton()->isEnabled();
            egn->clear();
            visible << count();
            // Петър, the row under the cursor before, is hidden: the cursor is on a shown row.
            d->okButton()->click();
            return true;
        });
        int key = 0;
        // The search fields "NAME;EGN" give the edits edSearchNAME and edSearchEGN. "лица" goes
        // into the caption, and the chosen ID goes into key.
        QVERIFY(ChooseRecord(&people, QStringLiteral("ID"), QStringLiteral("NAME;EGN"), true, QStringLiteral("лица"), &key));
        QCOMPARE(caption, QStringLiteral("Търсене на лица"));
        QCOMPARE(visible, (QList<int>{2, 1, 0, 2}));
        QVERIFY(!chooseEnabledWithNothing);
        // Either of the two rows shown at the click can be the one chosen.
        QVERIFY(key == 12 || key == 13);
        // Choosing a record leaves the table's rows as they were.
        QCOMPARE(people.recordCount(), 3);

        // Over an empty dataset there is nothing to choose.
        people.emptyTable();
        bool enabled = true;
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmBaseEditForm*>(w);
            if (!d) return false;
            enabled = d->okButton()->isEnabled();
            d->reject();
            return true;
        });
        // With no rows, OK stays disabled, and the rejected dialog makes ChooseRecord return
        // false.
        QVERIFY(!ChooseRecord(&people, QStringLiteral("ID"), QString(), true, QStringLiteral("лица"), &key));
        QVERIFY(!enabled);
    }
};

QTEST_MAIN(TestUiEditForms)
#include "test_ui_edit_forms.moc"
