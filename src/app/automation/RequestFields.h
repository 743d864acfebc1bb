#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

class Engine;
class GameObject;

// What every request family reads its fields with, and the one way a request says no: a
// Refusal's message becomes the answer's "error", so the wording here is what a script sees.

// A request that cannot be carried out. `what()` stops at the first NUL of a quoted name; the
// answer is built from `text`, which keeps every character.
struct Refusal : std::runtime_error {
  explicit Refusal(const std::string& why) : std::runtime_error(why), text(why) {}
  std::string text;
};

const nlohmann::json& Field(const nlohmann::json& r, const char* name);  // present, any type
std::string StringField(const nlohmann::json& r, const char* name);
bool BoolField(const nlohmann::json& r, const char* name);
// Finite numbers only; `fallback` when the field is absent (NaN to tell absence apart).
double NumberField(const nlohmann::json& r, const char* name, double fallback);
long long IntField(const nlohmann::json& r, const char* name, long long fallback);
std::size_t SinceField(const nlohmann::json& r);  // "since", 0 when absent
int Int32(long long v, const char* name);
// [x, y, z]: three numbers that fit a float.
Vector3 VectorField(const nlohmann::json& r, const char* name);

nlohmann::json Vec(Vector3 v);
// The object a request names by "path" or else by "name".
GameObject& Target(const Engine& engine, const nlohmann::json& r);
// Turns the "why not" of a player-path call into a refusal; empty means it went through.
void Check(const std::string& why);
// What `find` answers about an object.
nlohmann::json Describe(GameObject& g);
