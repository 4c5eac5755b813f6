/*
 * Holds the one log viewer and the one inspection server, each built on first use.
 */
#include "host/app/developer_tools.h"

#include "base/immortal.h"

namespace host {

LogViewer& logViewer() {
    static base::Immortal<LogViewer> viewer;
    return *viewer;
}

InspectionServer& inspectionServer() {
    static base::Immortal<InspectionServer> server;
    return *server;
}

}  // namespace host
