#include "engine/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Logging.h"
#include "engine/navigation/ShapeTriangles.h"

namespace {

// The flag every walkable polygon carries; queries take polygons that have it.
constexpr unsigned short kWalkableFlag = 1;
constexpr int kVertsPerPolygon = 6;

template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield,
                    RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast's messages go to the debug log; its timers stay off, they cost more than they tell here.
class LogContext : public rcContext {
 public:
  LogContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int /*len*/) override {
    if (category != RC_LOG_PROGRESS) Logging::Log(std::string("Navigation mesh: ") + msg);
  }
};

// Whole cells, rounded so that a length meant to be a whole number of cells is not lost to float
// rounding (0.45 / 0.05 comes out a hair under 9).
int CellsDown(float metres, float cell) {
  return static_cast<int>(std::floor(metres / cell + 1e-3f));
}
int CellsUp(float metres, float cell) {
  return static_cast<int>(std::ceil(metres / cell - 1e-3f));
}

rcConfig ConfigFor(const NavMeshSettings& s, const TriangleSoup& soup) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.maxSlope;
  c.walkableHeight = CellsUp(s.agentHeight, s.cellHeight);
  c.walkableClimb = CellsDown(s.agentClimb, s.cellHeight);
  // A wall's edge lies anywhere in the cell it blocks, half a cell off on average: counting that
  // half, the worn band comes closest to the radius.
  c.walkableRadius = std::max(0, CellsUp(s.agentRadius - s.cellSize / 2, s.cellSize));
  c.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  c.maxSimplificationError = s.maxSimplificationError;
  c.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  c.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
  c.maxVertsPerPoly = kVertsPerPolygon;
  c.detailSampleDist = s.detailSampleDistance;
  c.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  rcCalcBounds(soup.vertices.data(), soup.vertexCount(), c.bmin, c.bmax);
  // Cell edges half a cell off the grid of whole cells, so the level's edges (on a 0.25 m grid)
  // fall in the middle of cells, not on their edges, and block the same on both sides.
  c.bmin[0] = (std::floor(c.bmin[0] / c.cs) - 0.5f) * c.cs;
  c.bmin[2] = (std::floor(c.bmin[2] / c.cs) - 0.5f) * c.cs;
  // Headroom over the highest top, so a walker on it is not cut off by the box's lid.
  c.bmax[1] += s.agentHeight;
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

// Recast voxelises surfaces, not solids: each triangle leaves its own spans. An underside only
// matters as a ceiling over some floor, and one no higher than the lowest floor of the level is a
// ceiling over nothing (the ground's underside, the bottoms of crates on it). Leaving those out
// halves the spans under open ground and with them the time of every later stage.
struct Rasterised {
  std::vector<int> triangles;
  std::vector<unsigned char> areas;
};
Rasterised TrianglesThatMatter(rcContext& ctx, const rcConfig& c, const TriangleSoup& soup) {
  const int n = soup.triangleCount();
  std::vector<unsigned char> areas(n, RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, soup.vertices.data(), soup.vertexCount(),
                          soup.triangles.data(), n, areas.data());
  auto y = [&](int t, int corner) { return soup.vertices[3 * soup.triangles[3 * t + corner] + 1]; };
  auto facesDown = [&](int t) {
    const float* a = &soup.vertices[3 * soup.triangles[3 * t]];
    const float* b = &soup.vertices[3 * soup.triangles[3 * t + 1]];
    const float* d = &soup.vertices[3 * soup.triangles[3 * t + 2]];
    // The y of (b - a) x (d - a), Recast's normal.
    return (b[2] - a[2]) * (d[0] - a[0]) - (b[0] - a[0]) * (d[2] - a[2]) < 0;
  };
  float lowestFloor = 1e30f;
  for (int t = 0; t < n; ++t)
    if (areas[t] != RC_NULL_AREA) lowestFloor = std::min({lowestFloor, y(t, 0), y(t, 1), y(t, 2)});
  Rasterised kept;
  kept.triangles.reserve(soup.triangles.size());
  kept.areas.reserve(n);
  for (int t = 0; t < n; ++t) {
    if (facesDown(t) && std::max({y(t, 0), y(t, 1), y(t, 2)}) <= lowestFloor) continue;
    kept.triangles.insert(kept.triangles.end(), &soup.triangles[3 * t], &soup.triangles[3 * t] + 3);
    kept.areas.push_back(areas[t]);
  }
  return kept;
}

// The solid voxels of every triangle, then only the floor a walker fits on: steps it can climb
// join the floor below, ledge tops and spans under low ceilings drop out.
Heightfield Voxelise(rcContext& ctx, const rcConfig& c, const TriangleSoup& soup) {
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
    return nullptr;
  const Rasterised kept = TrianglesThatMatter(ctx, c, soup);
  if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), soup.vertexCount(), kept.triangles.data(),
                            kept.areas.data(), static_cast<int>(kept.areas.size()), *solid,
                            c.walkableClimb))
    return nullptr;
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
  return solid;
}

// Wears the floor back by `cells` whole cells from anything it cannot go: a wall, a drop, a
// step too high. A span goes when any of its eight neighbours is missing, so the band is as wide
// round a wall's corner as along its face. Recast's own erosion measures the distance in steps
// across and along the grid and, one cell deep, leaves the cell on a corner's diagonal standing:
// a path then shaves the corner at a sixth of a metre.
void ErodeSquare(rcCompactHeightfield& open, int cells) {
  const int w = open.width;
  std::vector<unsigned char> going(open.spanCount);
  // The span beyond span `i` (in column x, y) in direction `dir`, or -1 when there is none or it
  // is not floor.
  auto next = [&](int x, int y, int i, int dir, int& nx, int& ny) {
    const rcCompactSpan& s = open.spans[i];
    const int con = rcGetCon(s, dir);
    if (con == RC_NOT_CONNECTED) return -1;
    nx = x + rcGetDirOffsetX(dir);
    ny = y + rcGetDirOffsetY(dir);
    const int j = static_cast<int>(open.cells[nx + ny * w].index) + con;
    return open.areas[j] == RC_NULL_AREA ? -1 : j;
  };
  for (int pass = 0; pass < cells; ++pass) {
    std::fill(going.begin(), going.end(), 0);
    for (int y = 0; y < open.height; ++y)
      for (int x = 0; x < w; ++x) {
        const rcCompactCell& cell = open.cells[x + y * w];
        for (int i = static_cast<int>(cell.index), end = i + static_cast<int>(cell.count); i < end;
             ++i) {
          if (open.areas[i] == RC_NULL_AREA) continue;
          for (int dir = 0; dir < 4 && !going[i]; ++dir) {
            int ax, ay, bx, by;
            const int side = next(x, y, i, dir, ax, ay);
            // The diagonal, reached by turning once past the side neighbour.
            going[i] = side < 0 || next(ax, ay, side, (dir + 1) & 3, bx, by) < 0;
          }
        }
      }
    for (int i = 0; i < open.spanCount; ++i)
      if (going[i]) open.areas[i] = RC_NULL_AREA;
  }
}

// The open floor, worn back from walls by the radius, cut into regions. Monotone regions (strips
// swept across the grid) cost a tenth of watershed ones here, which would take the build well
// over budget; their polygons are longer and thinner, which the path's corners do not show.
CompactHeightfield Regions(rcContext& ctx, const rcConfig& c, rcHeightfield& solid) {
  CompactHeightfield open(rcAllocCompactHeightfield());
  if (!open || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, solid, *open))
    return nullptr;
  ErodeSquare(*open, c.walkableRadius);
  if (!rcBuildRegionsMonotone(&ctx, *open, 0, c.minRegionArea, c.mergeRegionArea)) return nullptr;
  return open;
}

NavMeshPtr ToDetour(const rcConfig& c, const NavMeshSettings& s, rcPolyMesh& polys,
                    const rcPolyMeshDetail& detail) {
  for (int i = 0; i < polys.npolys; ++i)
    if (polys.areas[i] == RC_WALKABLE_AREA) polys.flags[i] = kWalkableFlag;
  dtNavMeshCreateParams p{};
  p.verts = polys.verts;
  p.vertCount = polys.nverts;
  p.polys = polys.polys;
  p.polyAreas = polys.areas;
  p.polyFlags = polys.flags;
  p.polyCount = polys.npolys;
  p.nvp = polys.nvp;
  p.detailMeshes = detail.meshes;
  p.detailVerts = detail.verts;
  p.detailVertsCount = detail.nverts;
  p.detailTris = detail.tris;
  p.detailTriCount = detail.ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, polys.bmin);
  rcVcopy(p.bmax, polys.bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    Logging::Log("Navigation mesh: Detour refused the polygons (too many vertices for one tile?)");
    return nullptr;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  // The mesh takes the data only once the tile is in; a refused tile stays ours to free.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Logging::Log("Navigation mesh: Detour could not load the tile");
    return nullptr;
  }
  return mesh;
}

}  // namespace

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}

NavMeshPtr BuildNavMesh(const std::vector<StaticShape>& shapes, const NavMeshSettings& settings,
                        NavMeshStats* stats) {
  NavMeshStats local;
  NavMeshStats& out = stats ? *stats : local;
  out = {};
  const TriangleSoup soup = TriangulateShapes(shapes);
  out.triangles = soup.triangleCount();
  if (soup.triangleCount() == 0) return nullptr;
  LogContext ctx;
  const rcConfig c = ConfigFor(settings, soup);
  out.cellsX = c.width;
  out.cellsZ = c.height;

  Heightfield solid = Voxelise(ctx, c, soup);
  if (!solid) return nullptr;
  CompactHeightfield open = Regions(ctx, c, *solid);
  solid.reset();  // the largest buffer of the build, not needed past here
  if (!open) return nullptr;
  ContourSet outlines(rcAllocContourSet());
  if (!outlines || !rcBuildContours(&ctx, *open, c.maxSimplificationError, c.maxEdgeLen, *outlines))
    return nullptr;
  PolyMesh polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *outlines, c.maxVertsPerPoly, *polys)) return nullptr;
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *open, c.detailSampleDist,
                                        c.detailSampleMaxError, *detail))
    return nullptr;
  out.polygons = polys->npolys;
  out.vertices = polys->nverts;
  if (polys->npolys == 0) return nullptr;
  return ToDetour(c, settings, *polys, *detail);
}
