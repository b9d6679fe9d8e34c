// The cases every engine runs (engine_cases.mjs), in Chromium through Playwright.
import { runEngineCases } from "./engine_cases.mjs";

runEngineCases("chromium");
