#pragma once
// The CPUs this process may run on: its affinity mask where the system keeps one (taskset and
// cgroups narrow it), else every CPU the machine reports.
namespace engine {

/// At least 1.
unsigned AllowedCpus();

}  // namespace engine
