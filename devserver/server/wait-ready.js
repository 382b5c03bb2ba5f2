// Waits until every URL given answers 200, for at most two minutes (a loaded
// machine takes long to load the node modules).
'use strict';

const urls = process.argv.slice(2);
const deadline = Date.now() + 120000;

async function answers(url) {
  try {
    const response = await fetch(url);
    return response.ok;
  } catch {
    return false;
  }
}

(async () => {
  for (const url of urls) {
    while (!(await answers(url))) {
      if (Date.now() > deadline) {
        console.error(`devserver: no answer from ${url}`);
        process.exit(1);
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
})();
