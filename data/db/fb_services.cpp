#include "db/fb_services.h"

#include "db/errors.h"
#include "db/fb_internal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include <cerrno>
#include <cstring>

#include <unistd.h>

using namespace Firebird;
using namespace fbinternal;

namespace {

QByteArray serviceName(const ConnectionParams& p)
{
    return p.embedded() ? QByteArray("service_mgr") : (p.serverName + QStringLiteral(":service_mgr")).toLatin1();
}

// Detaches from the service manager on every path; a failed detach still gives the object back.
struct DetachService {
    void operator()(IService* svc) const
    {
        try {
            fbCall([&](ThrowStatusWrapper* st) { svc->detach(st); });
        } catch (...) {
            svc->release();
        }
    }
};
using ServiceHandle = std::unique_ptr<IService, DetachService>;

ServiceHandle attachService(const ConnectionParams& p)
{
    return ServiceHandle(fbCall([&](ThrowStatusWrapper* st) {
        FbOwned<IXpbBuilder> spb(util()->getXpbBuilder(st, IXpbBuilder::SPB_ATTACH, nullptr, 0));
        spb->insertString(st, isc_spb_user_name, p.user.toLatin1().constData());
        if (!p.password.isEmpty()) spb->insertString(st, isc_spb_password, p.password.toLatin1().constData());
        if (p.embedded()) spb->insertString(st, isc_spb_config, "Providers=Engine12");
        FbRef<IProvider> prov(master()->getDispatcher());
        return prov->attachServiceManager(st, serviceName(p).constData(), spb->getBufferLength(st), spb->getBuffer(st));
    }));
}

void startBackup(IService* svc, const ConnectionParams& p, const QByteArray& file, bool verbose = false)
{
    const QByteArray db = Win1251::encode(p.databasePath);
    fbCall([&](ThrowStatusWrapper* st) {
        FbOwned<IXpbBuilder> spb(util()->getXpbBuilder(st, IXpbBuilder::SPB_START, nullptr, 0));
        spb->insertTag(st, isc_action_svc_backup);
        spb->insertString(st, isc_spb_dbname, db.constData());
        spb->insertString(st, isc_spb_bkp_file, file.constData());
        if (verbose) spb->insertTag(st, isc_spb_verbose);
        svc->start(st, spb->getBufferLength(st), spb->getBuffer(st));
    });
}

int readLength(const unsigned char* p) { return p[0] | (p[1] << 8); }

} // namespace

// Polls a started service for one kind of output (`item`) until the service has said
// everything; `piece` takes each non-empty piece. A failure of the service comes back as
// the error of a query once it has stopped.
static void readServiceOutput(IService* svc, unsigned char item, size_t bufferSize, const std::function<bool()>& keepGoing,
                              const std::function<void(const unsigned char*, int)>& piece)
{
    const unsigned char receive[] = {item};
    std::vector<unsigned char> buffer(bufferSize);
    for (;;) {
        if (keepGoing && !keepGoing()) throw AppError(QStringLiteral("Архивирането е прекъснато."));
        fbCall([&](ThrowStatusWrapper* st) {
            svc->query(st, 0, nullptr, sizeof receive, receive, unsigned(buffer.size()), buffer.data());
        });
        bool finished = false;
        for (size_t p = 0; p < buffer.size() && buffer[p] != isc_info_end;) {
            const unsigned char got = buffer[p++];
            if (got == item) {
                const int len = readLength(&buffer[p]);
                p += 2;
                if (len > 0) piece(&buffer[p], len);
                p += size_t(len);
                if (len == 0) finished = true;
            } else if (got == isc_info_data_not_ready || got == isc_info_svc_timeout || got == isc_info_truncated) {
                // more to come
            } else {
                break;
            }
        }
        if (finished) return;
    }
}

// Waits until the service says it has stopped.
static void waitUntilServiceStops(IService* svc)
{
    const unsigned char receive[] = {isc_info_svc_running};
    unsigned char buffer[16];
    for (;;) {
        std::memset(buffer, 0, sizeof buffer);
        fbCall([&](ThrowStatusWrapper* st) { svc->query(st, 0, nullptr, sizeof receive, receive, sizeof buffer, buffer); });
        if (buffer[0] != isc_info_svc_running) return;
        const int running = buffer[1] | (buffer[2] << 8) | (buffer[3] << 16) | (buffer[4] << 24);
        if (!running) return;
        ::usleep(10000);
    }
}

// The service of an embedded database runs on a thread of this process, which still
// closes the database after the service says it has stopped. A process that ended then
// (fb_shutdown unloads the engine) crashed under that thread. One more attachment waits
// for the close, and its own detach closes the database on this thread.
static void settleEmbeddedService(const ConnectionParams& params)
{
    if (!params.embedded()) return;
    FbDatabase db(params);
    db.open();
    db.close();
}

// A failed write of the backup names its reason in words, a full disk included (the
// file is unbuffered, so errno is the system's answer to this very write).
[[noreturn]] static void refuseBackupWrite(const QString& targetFile, const QFile& out, int error)
{
    const QString reason = error == ENOSPC || error == EDQUOT
                               ? QStringLiteral("Няма място на диска.")
                               : (error ? QString::fromLocal8Bit(std::strerror(error)) : out.errorString());
    throw AppError(QStringLiteral("Грешка при запис във файла %1: %2").arg(QDir::toNativeSeparators(targetFile), reason));
}

void StreamBackupToFile(const ConnectionParams& params, const QString& targetFile, const std::function<bool()>& keepGoing)
{
    QFile out(targetFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw AppError(QStringLiteral("Не мога да създам файла %1: %2").arg(targetFile, out.errorString()));
    const ServiceHandle svc = attachService(params);
    // "stdout" makes the server hand the backup to this client, so the file is
    // written here with this program's rights, wherever the server runs.
    startBackup(svc.get(), params, QByteArray("stdout"));
    // A write that fails (a full disk) does not leave the service in the middle of its
    // work: the rest of the backup is read and dropped, then the failure is reported.
    int writeError = -1;
    readServiceOutput(svc.get(), isc_info_svc_to_eof, 65000, keepGoing, [&](const unsigned char* data, int len) {
        if (writeError >= 0) return;
        errno = 0;
        if (out.write(reinterpret_cast<const char*>(data), len) != len) writeError = errno;
    });
    waitUntilServiceStops(svc.get());
    settleEmbeddedService(params);
    if (writeError >= 0) refuseBackupWrite(targetFile, out, writeError);
    // On the disk before the caller gives it its final name.
    errno = 0;
    if (::fsync(out.handle()) != 0) refuseBackupWrite(targetFile, out, errno);
    out.close();
}

void BackupOnServer(const ConnectionParams& params, const QString& serverFile, const std::function<bool()>& keepGoing)
{
    const ServiceHandle svc = attachService(params);
    // Verbose output keeps the server talking, so a stalled backup is noticed between lines.
    startBackup(svc.get(), params, Win1251::encode(serverFile), true);
    readServiceOutput(svc.get(), isc_info_svc_line, 16384, keepGoing, [](const unsigned char*, int) {});
    waitUntilServiceStops(svc.get());
}

QStringList ValidateDatabase(const ConnectionParams& params)
{
    const ServiceHandle svc = attachService(params);
    const QByteArray db = Win1251::encode(params.databasePath);
    QStringList report;
    // What the validation finds comes back as the service's status, in messages of the
    // validation tool (gfix, facility 3), a status for each query until all is told; any
    // other status is a failure to validate.
    const auto take = [&](const DbError& e) {
        constexpr long kGfixFacility = 0x14030000;
        const bool found = !e.codes().isEmpty() && std::all_of(e.codes().begin(), e.codes().end(), [](long code) {
            return (code & 0x141F0000) == kGfixFacility;
        });
        if (!found) throw e;
        for (QString line : QString::fromUtf8(e.what()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('-'))) line.remove(0, 1);
            line = line.simplified();
            if (!line.isEmpty() && !report.contains(line)) report.append(line);
        }
    };
    try {
        fbCall([&](ThrowStatusWrapper* st) {
            FbOwned<IXpbBuilder> spb(util()->getXpbBuilder(st, IXpbBuilder::SPB_START, nullptr, 0));
            spb->insertTag(st, isc_action_svc_repair);
            spb->insertString(st, isc_spb_dbname, db.constData());
            spb->insertInt(st, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full);
            svc->start(st, spb->getBufferLength(st), spb->getBuffer(st));
        });
        readServiceOutput(svc.get(), isc_info_svc_line, 16384, {}, [&](const unsigned char* data, int len) {
            const QString line = Win1251::decode(QByteArray(reinterpret_cast<const char*>(data), len)).simplified();
            if (!line.isEmpty()) report.append(line);
        });
    } catch (const DbError& e) {
        take(e);
    }
    for (int more = 0; more < 100; ++more) {
        try {
            waitUntilServiceStops(svc.get());
            break;
        } catch (const DbError& e) {
            take(e);
        }
    }
    settleEmbeddedService(params);
    return report;
}

bool ValidationFoundErrors(const QStringList& report)
{
    // "Number of ... errors : N", "error during ...", "BLOB not found"; page warnings and the
    // summary's heading alone are no errors.
    static const QRegularExpression error(QStringLiteral("errors?\\s*:|error during|not found"),
                                          QRegularExpression::CaseInsensitiveOption);
    return std::any_of(report.begin(), report.end(), [](const QString& line) { return line.contains(error); });
}
