#!/usr/bin/env python3
"""Checks the administrative templates the zip ships: check-policies.py ZIP

- policies/Dusktender.admx, policies/ja-JP/Dusktender.adml and
  policies/en-US/Dusktender.adml are there and well-formed XML in the
  Group Policy schema's namespace;
- every policy writes under Software\\Policies\\Dusktender\\<section>, and
  the policies an administrator needs are offered, each writing the value
  the program reads (section and value name);
- every string and presentation the template names is in both languages,
  and every presentation's control refers to an element of its policy.
"""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = "{http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions}"
KEY = "Software\\Policies\\Dusktender\\"
# (section, value name) the program reads, that a template must offer.
REQUIRED = {("Settings", name) for name in (
    "FinishAction", "Force", "FinishCountdown", "TaskTimeLimit", "RunTimeLimit", "ReportFolder", "StartSpread")}
REQUIRED |= {(section, "RunEnabled") for section in (
    "Scandisk", "Defrag", "Defrag(XP)", "Defrag(MMC)", "Chkdsk", "NortonAntiVirus")}

failures = []


def fail(text):
    failures.append(text)


def parse(archive, name):
    try:
        root = ET.fromstring(archive.read(name))
    except KeyError:
        fail(f"missing from the zip: {name}")
        return None
    except ET.ParseError as error:
        fail(f"{name} is not well-formed: {error}")
        return None
    if not root.tag.startswith(NS):
        fail(f"{name}: its root {root.tag} is not in the policy definitions' namespace")
    return root


def main(zip_path):
    with zipfile.ZipFile(zip_path) as archive:
        admx = parse(archive, "policies/Dusktender.admx")
        admls = {lang: parse(archive, f"policies/{lang}/Dusktender.adml") for lang in ("ja-JP", "en-US")}
    if admx is None:
        return
    offered = set()
    for policy in admx.iter(NS + "policy"):
        name = policy.get("name")
        key = policy.get("key", "")
        if not key.startswith(KEY) or "\\" in key[len(KEY):]:
            fail(f"policy {name}: key {key} is not a section under {KEY}")
            continue
        section = key[len(KEY):]
        if policy.get("valueName"):
            offered.add((section, policy.get("valueName")))
        element_ids = set()
        for element in policy.iter():
            if element is not policy and element.get("valueName"):
                offered.add((section, element.get("valueName")))
                element_ids.add(element.get("id"))
        presentation = policy.get("presentation")
        if presentation:
            match = re.fullmatch(r"\$\(presentation\.([^)]+)\)", presentation)
            for lang, adml in admls.items():
                if adml is None or not match:
                    continue
                shown = [p for p in adml.iter(NS + "presentation") if p.get("id") == match.group(1)]
                if not shown:
                    fail(f"{lang}: no presentation {match.group(1)} for policy {name}")
                for control in shown[0] if shown else []:
                    if control.get("refId") not in element_ids:
                        fail(f"{lang}: presentation of {name} refers to {control.get('refId')}, not an element of it")
    for section, value in sorted(REQUIRED - offered):
        fail(f"no policy sets {value} in section {section}")
    text = ET.tostring(admx, encoding="unicode")
    for lang, adml in admls.items():
        if adml is None:
            continue
        strings = {s.get("id") for s in adml.iter(NS + "string")}
        for ref in sorted(set(re.findall(r"\$\(string\.([^)]+)\)", text)) - strings):
            fail(f"{lang}: string {ref} is named by the template but missing")
    print(f"{len(offered)} policy values checked")


if __name__ == "__main__":
    main(sys.argv[1])
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)
