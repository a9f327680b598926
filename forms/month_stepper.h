#pragma once
// The month box of the payroll screens: the month's name, read-only, with arrows one month
// on and one back.
#include <QLineEdit>

#include <functional>

class QBoxLayout;

// Adds the box and its arrows to `layout`; `step` gets +1 or -1 (errors go to the handler).
QLineEdit* AddMonthStepper(QWidget* panel, QBoxLayout* layout, std::function<void(int)> step);
