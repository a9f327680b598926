#include "db/fb_services.h"

#include "db/fb_internal.h"

#include <QFile>

#include <cstring>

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
        spb->insertString(st, isc_spb_password, p.password.toLatin1().constData());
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

void StreamBackupToFile(const ConnectionParams& params, const QString& targetFile, const std::function<bool()>& keepGoing)
{
    QFile out(targetFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(QStringLiteral("Не мога да създам файла %1: %2").arg(targetFile, out.errorString()));
    const ServiceHandle svc = attachService(params);
    // "stdout" makes the server hand the backup to this client, so the file is
    // written here with this program's rights, wherever the server runs.
    startBackup(svc.get(), params, QByteArray("stdout"));
    readServiceOutput(svc.get(), isc_info_svc_to_eof, 65000, keepGoing, [&](const unsigned char* data, int len) {
        if (out.write(reinterpret_cast<const char*>(data), len) != len)
            throw AppError(QStringLiteral("Грешка при запис във файла %1: %2").arg(targetFile, out.errorString()));
    });
    if (!out.flush()) throw AppError(QStringLiteral("Грешка при запис във файла %1: %2").arg(targetFile, out.errorString()));
    out.close();
}

void BackupOnServer(const ConnectionParams& params, const QString& serverFile, const std::function<bool()>& keepGoing)
{
    const ServiceHandle svc = attachService(params);
    // Verbose output keeps the server talking, so a stalled backup is noticed between lines.
    startBackup(svc.get(), params, Win1251::encode(serverFile), true);
    readServiceOutput(svc.get(), isc_info_svc_line, 16384, keepGoing, [](const unsigned char*, int) {});
}
