#include "acc_compose.h"

#include "text/text_utils.h"

#include <algorithm>

namespace {

const char* const kSheetColumns[][2] = {
    {"SALARY", "ОТВ"},
    {"PAY_SUM", "Сума за получаване"},
    {"ADVANCE", "Аванси"},
    {"NIGHT_WORK_SUM", "Сума нощен труд"},
    {"EXTRAORD_WORK_SUM", "Сума извънреден труд"},
    {"OVERTIME_SUM", "Сума наднормени часове учители"},
    {"RES_DP_2", "Осигурителна сума за майчинство"},
    {"RES_DP_3", "ДОД дог. управл. и контрол"},
};
// Numbers 12 to 43.
const char* const kSheetColumnsFrom12[][2] = {
    {"EXTRA_SUMS", "Допълнителни суми към БЗ"},
    {"BRUTO", "Брутна заплата"},
    {"WORK_SUM", "Сума отработени дни"},
    {"SERVICES_SUM", "Сума клас"},
    {"LEAVE_SUM", "Сума платен отпуск"},
    {"SICK_SUM", "Сума болнични"},
    {"SICK_SUM_E", "Сума болнични работодател"},
    {"BASE_BRUTO", "Осигурителна сума за БЗ"},
    {"M222P1", "Обезщетение по чл. 222 ал. 1"},
    {"BASE_PENSION", "Осигурителна сума обезщетение пенсии"},
    {"OTHER_SUMS_WITH_DOD", "Допълнителни суми с ДОД"},
    {"OTHER_SUMS", "Допълнителни суми"},
    {"SOCIAL_SUM_CALC", "Сума социални добавки (изчислена от %)"},
    {"SOCIAL_WITH_DOD", "Социални добавки с ДОД"},
    {"SOCIAL_WITHOUT_DOD", "Социални добавки без ДОД"},
    {"ALL_SOCIAL", "Общо социални добавки"},
    {"BASE_SOCIAL", "Осигурителна сума социални добавки"},
    {"VOLUNTARY_INS", "Доброволно осигуряване"},
    {"SUM_DEC_TAX_CALC", "Сума за намаляване облагаемата сума (изчислена от %)"},
    {"SUM_DEC_TAX", "Сума за намаляне на облагаемата сума"},
    {"ALL_SUM_DEC_TAX", "Общо сума за намаляне на облагаемата сума"},
    {"ALL_SUMS", "Всичко начисления"},
    {"TAX_WITH_DOD", "Облагаема с ДОД"},
    {"DOD", "ДОД"},
    {"DEDUCTIONS", "Удръжки"},
    {"ALL_DEDUCTIONS", "Всичко удръжки"},
    {"B_SUMC", "Превод в банка"},
    {"P_SUMC", "Сума за получаване"},
    {"BASE_LEAVE_NP_ZOV", "Осигурителна сума за неплатен отпуск със ЗОВ"},
    {"BASE_SICK_SUM_E", "Осигурителна сума за болничен"},
    {"INS_SUM_BASE_CONTRACT", "Осиг. сума от основен ТД"},
    {"CORR_DOD", "Корекция ДОД"},
};
const char* const kFeeColumns[][2] = {
    {"SUMA", "Сума"},
    {"SUMA_EXPENCE", "Нормативно признати разходи|Сума"},
    {"TAXABLE_INCOME", "Облагаем доход по тази сметка"},
    {"TAXABLE_PART", "Облагаема част от сумата"},
    {"INSURANCE_INCOME", "Осигурителен доход"},
    {"INSIRANCES_ALL_W", "Общо осигуровки"},
    {"DOO_W", "ДОО|Работник"},
    {"DZPO_W", "ДЗПО|Работник"},
    {"ZOV_W", "ЗОВ|Работник"},
    {"TAX_WITH_DOD", "Сума подлежаща на авансово облагане"},
    {"DOD", "ДОД"},
    {"PAY_SUM", "Сума за получаване"},
};

void AddColumns(AccCatalogue& c, int firstId, const char* const (*columns)[2], int count)
{
    for (int i = 0; i < count; ++i)
        c.push_back({firstId + i, QString::fromLatin1(columns[i][0]), QString::fromUtf8(columns[i][1]), 0});
}

// SEn is 42 + 2n, SWn 43 + 2n; a slot is offered only while a programme of the month names it.
void AddProgrammeSlots(AccCatalogue& c, const AccProgrammeSlots& slots)
{
    for (int n = 1; n <= 30; ++n) {
        for (int w = 0; w < 2; ++w) {
            const QString fname = QStringLiteral("%1%2").arg(w ? QStringLiteral("SW") : QStringLiteral("SE")).arg(n);
            const auto it = slots.find(fname);
            if (it == slots.end())
                continue;
            c.push_back({42 + 2 * n + w, fname,
                         it.value() + (w ? QStringLiteral("|Сума работник") : QStringLiteral("|Сума работодател")), 0});
        }
    }
}

void AddKinds(AccCatalogue& c, const std::vector<AccNamedKind>& kinds, int base, int typ)
{
    std::vector<AccNamedKind> sorted = kinds;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const AccNamedKind& k : sorted)
        c.push_back({base + k.id, QString(), k.name, typ});
}

double SumColumn(const AccSheetLine& l, const AccCatalogueItem& item)
{
    switch (item.typ) {
    case 0: return l.columns.value(item.fname);
    case 1: return l.extraSums.value(item.id - kExtraSumBase);
    default: return l.deductions.value(item.id - kDeductionBase);
    }
}

bool LineCounts(const AccSheetLine& l, int kind, const AccEntry& e)
{
    return l.kind == kind && (e.departments.empty() || e.departments.count(l.departmentId));
}

// Sources are summed first and each field's total is added with rounding, so the amount
// does not depend on how many lines there are.
double SheetAmount(int kind, const AccEntry& e, const AccCatalogue& payroll, const AccMonthData& m)
{
    double a = 0;
    for (const AccField& f : e.fields) {
        if (f.kind != kind)
            continue;
        const AccCatalogueItem* item = FindCatalogueItem(payroll, f.fieldId);
        if (!item)
            continue;
        double total = 0;
        for (const AccSheetLine& l : m.lines)
            if (LineCounts(l, kind, e))
                total += SumColumn(l, *item);
        a = Round2(a + total);
    }
    return a;
}

double FeeAmount(int kind, const AccEntry& e, const AccCatalogue& fees, const AccMonthData& m)
{
    double a = 0;
    for (const AccField& f : e.fields) {
        if (f.kind != kind)
            continue;
        const AccCatalogueItem* item = FindCatalogueItem(fees, f.fieldId);
        if (!item || item->typ != 0)
            continue;
        double total = 0;
        for (const AccFeeRow& r : m.fees)
            if (r.typ == kind - 2)
                total += r.columns.value(item->fname);
        a = Round2(a + total);
    }
    return a;
}

}  // namespace

QString AccKindName(int kind)
{
    switch (kind) {
    case AccEmployment: return QStringLiteral("Трудови договори");
    case AccManagement: return QStringLiteral("Контрол и самоуправление");
    case AccCivil: return QStringLiteral("Граждански договори");
    case AccSelfInsured: return QStringLiteral("Самоосигуряващи се");
    default: return QString();
    }
}

AccCatalogue PayrollAccCatalogue(const AccProgrammeSlots& slots, const std::vector<AccNamedKind>& extraSums,
                                 const std::vector<AccNamedKind>& deductions)
{
    AccCatalogue c;
    AddColumns(c, 1, kSheetColumns, int(std::size(kSheetColumns)));
    AddColumns(c, 12, kSheetColumnsFrom12, int(std::size(kSheetColumnsFrom12)));
    AddProgrammeSlots(c, slots);
    AddKinds(c, extraSums, kExtraSumBase, 1);
    AddKinds(c, deductions, kDeductionBase, 2);
    return c;
}

AccCatalogue FeeAccCatalogue(const AccProgrammeSlots& slots)
{
    AccCatalogue c;
    AddColumns(c, 1, kFeeColumns, int(std::size(kFeeColumns)));
    AddProgrammeSlots(c, slots);
    return c;
}

const AccCatalogue& CatalogueOfKind(int kind, const AccCatalogue& payroll, const AccCatalogue& fees)
{
    return kind <= AccManagement ? payroll : fees;
}

const AccCatalogueItem* FindCatalogueItem(const AccCatalogue& catalogue, int id)
{
    for (const AccCatalogueItem& i : catalogue)
        if (i.id == id)
            return &i;
    return nullptr;
}

std::vector<AccResultLine> ComposeAccounting(const AccScheme& scheme, const AccCatalogue& payroll,
                                             const AccCatalogue& fees, const AccMonthData& month)
{
    std::vector<AccResultLine> result;
    for (const AccEntry& e : scheme.entries) {
        const double a1 = SheetAmount(AccEmployment, e, payroll, month);
        const double a2 = SheetAmount(AccManagement, e, payroll, month);
        const double a3 = FeeAmount(AccCivil, e, fees, month);
        const double a4 = FeeAmount(AccSelfInsured, e, fees, month);
        result.push_back({e.debit, e.credit, Round2(a1 + a2 + a3 + a4)});
    }
    return result;
}
