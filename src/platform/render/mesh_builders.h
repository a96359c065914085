// mesh_builders.h — low-poly meshes made from a few numbers: boxes, planes, cylinders, lathes,
// extrusions, and the same shapes described in content JSON.
//
// Sections
//   1. Primitives: box, plane, cylinder
//   2. Lathe (revolve a profile: rims, tyres, headlight bowls)
//   3. Extrusion (sweep a polygon: car body side silhouettes, spoilers, ramps)
//   4. Meshes from JSON
//
// Every builder returns a finished mesh (normals, uvs, bounds, CCW front faces). Sizes are metres.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/mesh.h"

namespace rl {

class FieldReader;

enum class Axis { X, Y, Z };

// 1. A box of `size` around `center`; each face has its own vertices (flat shading) and 0..1 uvs.
std::shared_ptr<Mesh> MakeBox(const Vec3& size, const Vec3& center = Vec3(0));
// A flat rectangle in the XZ plane facing +y, centred on the origin, split into
// `subdivisions` x `subdivisions` quads; uvs span 0..1.
std::shared_ptr<Mesh> MakePlane(const Vec2& size, int subdivisions = 1);
// A capped cylinder around `axis`, centred on the origin; `segments` (at least 3) around.
std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments = 16, Axis axis = Axis::Y);

// 2. Revolves `profile` (points of (radius, height), from the bottom up) a full turn around
// `axis`. Outward faces are the front when the profile runs upwards on its outer side. Points
// with radius 0 close the shape. `smooth` shares normals around the turn; otherwise every
// segment is flat (the low-poly look).
std::shared_ptr<Mesh> MakeLathe(const std::vector<Vec2>& profile, int segments = 16, Axis axis = Axis::Y,
                                bool smooth = true);

// 3. Extrudes a simple polygon (no self-crossings; concave is fine, either winding) `depth` along
// `axis`, centred on the origin, with flat caps on both ends. Profile coordinates are, for
//   Axis::X  (z, y) — a side silhouette: forward and up, extruded across the width
//   Axis::Y  (x, z) — a footprint, extruded upwards
//   Axis::Z  (x, y) — a front silhouette, extruded lengthwise
std::shared_ptr<Mesh> MakeExtrusion(const std::vector<Vec2>& profile, float depth, Axis axis = Axis::X);

// Splits a simple polygon into triangles (ear clipping). Returns index triples into `polygon`,
// counter-clockwise; empty when the polygon has fewer than 3 points.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vec2>& polygon);

// 4. A mesh described in JSON: a shape with its parameters
//   {"shape": "box", "size": [x, y, z], "center": [x, y, z]}
//   {"shape": "plane", "size": [w, d], "subdivisions": 1}
//   {"shape": "cylinder", "radius": r, "height": h, "segments": 16, "axis": "y"}
//   {"shape": "lathe", "profile": [[r, y], ...], "segments": 16, "axis": "y", "smooth": true}
//   {"shape": "extrude", "profile": [[a, b], ...], "depth": d, "axis": "x"}
// or raw arrays {"positions": [[x, y, z], ...], "normals": [...], "uvs": [[u, v], ...],
// "colors": [[r, g, b, a], ...], "indices": [...]} (normals are computed when left out).
// Any form may add "color": [r, g, b, a] to give every vertex that colour. Segments and
// subdivisions go up to 1024. Parameters left out take the defaults shown; a mesh is one
// value, so a parameter that is there but wrong rejects the whole mesh (null), with the
// errors in the reader's list.
std::shared_ptr<Mesh> ReadMesh(FieldReader& r);
// The same for a description on its own; null, with the errors in `error`, when it is wrong.
std::shared_ptr<Mesh> MeshFromJson(const nlohmann::json& data, std::string* error = nullptr);

}  // namespace rl
