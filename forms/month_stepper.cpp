#include "month_stepper.h"

#include "forms_env.h"

#include <QBoxLayout>
#include <QToolButton>

QLineEdit* AddMonthStepper(QWidget* panel, QBoxLayout* layout, std::function<void(int)> step)
{
    auto* month = new QLineEdit(panel);
    month->setReadOnly(true);
    month->setFixedWidth(140);
    auto arrow = [&](Qt::ArrowType type, const char* name, int months) {
        auto* b = new QToolButton(panel);
        b->setArrowType(type);
        b->setObjectName(QLatin1String(name));
        QObject::connect(b, &QToolButton::clicked, panel, [panel, step, months] { Guarded(panel, [&] { step(months); }); });
        return b;
    };
    layout->addWidget(month);
    layout->addWidget(arrow(Qt::UpArrow, "btnNextMonth", 1));
    layout->addWidget(arrow(Qt::DownArrow, "btnPriorMonth", -1));
    return month;
}
