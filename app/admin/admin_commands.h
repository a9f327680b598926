#pragma once
// The commands of vesk-admin, each in a file of its own; admin_main.cpp lists them.
#include <QStringList>

int AdminCreateDb(const QStringList& args);
int AdminUpgrade(const QStringList& args);
int AdminSheet(const QStringList& args);
int AdminAcc(const QStringList& args);
