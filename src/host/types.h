#pragma once

namespace host {

/// Makes the host's described classes and asset formats known by name. Calling it again does nothing.
void registerTypes();

}  // namespace host
