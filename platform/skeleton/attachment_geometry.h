#pragma once
// Where an attachment's vertices lie in skeleton space for the current pose,
// and the image corners they map to.

#include <vector>

#include "platform/skeleton/skeleton.h"

namespace plat::skel {

// x, y pairs: a region's four corners (bottom left, top left, top right,
// bottom right), a mesh's vertices with the slot's deform, or a bounding
// box's polygon. Empty when the slot shows nothing.
void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, std::vector<double>& out);

// u, v pairs within the attachment's image (0..1, v down) for the vertices above.
void attachmentUvs(const Attachment& attachment, std::vector<double>& out);

// Triangle corners for the vertices above.
const std::vector<int>& attachmentTriangles(const Attachment& attachment);

}  // namespace plat::skel
