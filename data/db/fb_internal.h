#pragma once
// Shared by the units that talk to the Firebird client directly: the master
// interface and the one way a failed call becomes a DbError.
#include "db/errors.h"
#include "text/codepage.h"

#include <firebird/Interface.h>

#include <memory>

namespace fbinternal {
using namespace Firebird;

inline IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

inline IUtil* util() { return master()->getUtilInterface(); }

// Client objects come in two kinds: reference-counted ones are given back with release(),
// plain ones (status, parameter builders) with dispose(). These holders do it on every
// path, a throw included. A call that ends an object's life on success (commit, detach,
// close, free) leaves nothing to give back: take the pointer out of the holder with
// `.release()` right after that call.
struct ReleaseRef {
    template <typename T>
    void operator()(T* p) const { p->release(); }
};
struct DisposeObject {
    template <typename T>
    void operator()(T* p) const { p->dispose(); }
};
template <typename T>
using FbRef = std::unique_ptr<T, ReleaseRef>;
template <typename T>
using FbOwned = std::unique_ptr<T, DisposeObject>;

// Builds a DbError from a failed status: the formatted text, the error codes in order
// and the string arguments (constraint and table names among them).
[[noreturn]] inline void throwDbError(IStatus* status)
{
    char text[2048];
    util()->formatStatus(text, sizeof text, status);
    const ISC_STATUS* v = status->getErrors();
    QVector<long> codes;
    QStringList args;
    for (const ISC_STATUS* p = v; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        switch (kind) {
        case isc_arg_gds:
            codes.append(long(*p++));
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state:
            if (kind == isc_arg_string) args.append(Win1251::decode(QByteArray(reinterpret_cast<const char*>(*p))));
            ++p;
            break;
        case isc_arg_cstring: {
            const auto len = int(*p++);
            args.append(Win1251::decode(reinterpret_cast<const char*>(*p++), len));
            break;
        }
        default:
            ++p;
            break;
        }
    }
    const int sqlCode = int(isc_sqlcode(v));
    const long first = codes.isEmpty() ? 0 : codes.first();
    throw DbError(Win1251::decode(QByteArray(text)), first, sqlCode, codes, args);
}

// Runs one client call with a throwing status and turns its failure into a DbError.
template <typename F>
inline auto fbCall(F&& f)
{
    FbOwned<IStatus> raw(master()->getStatus());
    ThrowStatusWrapper status(raw.get());
    try {
        return f(&status);
    } catch (const FbException& e) {
        throwDbError(e.getStatus());
    }
}

}
