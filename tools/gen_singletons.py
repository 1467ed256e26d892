#!/usr/bin/env python3
"""Writes the templates of the scene-persistent services, assets/Singletons/<name>.template.json: one
bare object per service, carrying the service's component under its registered type name (see
src/flow/FlowRegistration.cpp and src/meta/MetaRegistration.cpp).

The start-up scene's builder (Util.SingletonBuilder in the scene "CI") makes one live instance of each
from its template, in the folder's sorted order, and the logo scene's first step soft-restarts them all
in that order: every time the app comes back to the logo, their loaded state is dropped and the log-in
that follows takes it again from the account. Run from the repository root; commit the output."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Singletons")

# Every service that lives across scene loads and has a soft restart of its own.
SERVICES = [
    "AdvertisementView",  # the advert manager
    "Common.AccountData",  # the saved account; its restart resets the player state
    "KestravaPluginManager",  # the device plug-in facade
    "PurchaseManager",  # the store
    "SceneLoad",  # the scene switch
    "SocialManager",  # the social service facade
    "TimeEventSystem",  # the meta clock; its restart resets the timed systems
]


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name in sorted(SERVICES):
        with open(os.path.join(ROOT, name + ".template.json"), "w", encoding="utf-8") as f:
            json.dump({"name": name, "components": [{"type": name}]}, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
