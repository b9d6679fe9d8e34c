#pragma once
// The simulator's name for the hosts' private temporary folder.
#include "host/temp_folder.h"

namespace sim {

using host::TempFolder;

}  // namespace sim
