/*
 * Walks the system's interface list up to the first match. It sends nothing, so Reachable speaks
 * of the local interfaces, not of a remote host.
 */
#include "platform/app/NetworkProbe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

// Some network interface other than loopback is up with an address.
NetworkReachability NetworkProbe::Ask()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (const ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
        // getifaddrs may list entries with a null address, so this comes before sa_family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        const int family = a->ifa_addr->sa_family;
        reachable = up && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return reachable ? NetworkReachability::Reachable : NetworkReachability::NotReachable;
}

} // namespace engine
