#include "map/map_camera.h"

#include "platform/transform.h"

namespace tessera {

void MapCamera::SetPosition(Vec2 position) {
    Vec3& p = transform().localPosition;
    p.x = position.x;
    p.y = position.y;
}

}  // namespace tessera
