#pragma once
// The commands of vesk-admin, each in a file of its own; admin_main.cpp lists them.
#include <QStringList>

int AdminCreateDb(const QStringList& args);
int AdminUpgrade(const QStringList& args);
int AdminValidate(const QStringList& args);
int AdminSheet(const QStringList& args);
int AdminD1(const QStringList& args);
int AdminEqualise(const QStringList& args);
int AdminFees(const QStringList& args);
int AdminD6(const QStringList& args);
int AdminNotify(const QStringList& args);
int AdminSick(const QStringList& args);
int AdminSlips(const QStringList& args);
int AdminBank(const QStringList& args);
int AdminBackup(const QStringList& args);
int AdminBackupCheck(const QStringList& args);
int AdminAcc(const QStringList& args);
