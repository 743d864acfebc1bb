#pragma once

#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

class Component;
class Console;

// The console's protocol as data: each family of requests is a list of (op, handler) rows in
// its own file, and the console answers an op by looking it up across the families. A handler
// gets the whole request and returns the answer's fields; it says no by throwing a Refusal
// (RequestFields.h), and the console adds "ok" and the request's "id".
using RequestHandler = nlohmann::json (*)(Console& console, const nlohmann::json& request);

struct Request {
  std::string_view op;
  RequestHandler handle;
};

// Time, scenes, widgets, calls, log, sounds, device and the session itself.
std::span<const Request> CoreRequests();
// prefs.*: the stored settings, through the store.
std::span<const Request> PrefsRequests();
// state.*: named game state.
std::span<const Request> StateRequests();
// mission.* and player.*: the enemies and the player of the scene being played.
std::span<const Request> MissionRequests();
// ads.*: the sandbox ad network: fill, initialisation, requests, events, the screen.
std::span<const Request> AdsRequests();
// ads.placements: the scene's ad placements and what each last asked the ad manager for.
std::span<const Request> PlacementRequests();
// notifications: the local-notification service's channels and notifications.
std::span<const Request> NotificationRequests();
// render.*: what the window's 3D pass costs.
std::span<const Request> RenderRequests();

// `call` of a rewarded show (ShowRewardedVideo, ShowRewardedInterstitialAd, showRewardedVideoAd)
// on a mediation handler: made with a callback that logs "console reward callback ran" when the
// game pays. False, and nothing called, for any other component or method.
bool CallRewardedShow(Component& component, std::string_view method);
