#pragma once

// The request the standard values window's design makes of its fields, for its tests.
#include "calc/stdvalues.h"

#include <optional>

// The pad the engine finds for a request, as the design should build it.
inline PadRequest Request(Topology topology, double z1, std::optional<double> z2, double loss) {
    PadRequest q;
    q.topology = topology;
    q.z1 = z1;
    q.z2 = z2;
    q.loss_db = loss;
    q.symmetric = false;
    return q;
}
