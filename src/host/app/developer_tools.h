#pragma once

#include <vector>

#include "host/scene/object.h"

namespace host {
class SceneObject;

/// The in-game log viewer that testers open on a device. The host keeps only whether it shows. Main thread.
class LogViewer {
public:
    bool isHidden() const { return _hidden; }
    void show() { _hidden = false; }
    void hide() { _hidden = true; }

private:
    bool _hidden = true;
};

LogViewer& logViewer();

/// The remote scene-inspection server of development builds. It listens on nothing here: it keeps the objects that
/// it was given as kept across scene loads, in order. Main thread.
class InspectionServer {
public:
    void addKeptObject(const Ref<SceneObject>& object) { _keptObjects.push_back(object); }
    const std::vector<Ref<SceneObject>>& keptObjects() const { return _keptObjects; }

private:
    std::vector<Ref<SceneObject>> _keptObjects;
};

InspectionServer& inspectionServer();

}  // namespace host
