#pragma once

// Makes the ad layer's state readable by name for tools: "AdmobAdsManager.<field>" (tier flags
// and other flags as booleans, hooks as their entry count, the manager's own fields, and
// "AdmobAdsManager.ADMOB_ID.<unit field>"), "MediationHandler.<status>" as the status's name.
void RegisterAdsState();
