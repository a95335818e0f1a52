// Runs the Khronos glTF validator on one file and prints its counts, then every error and
// warning, one a line: node gltf_validate.js VALIDATOR_FOLDER FILE
const fs = require('fs');
const validator = require(process.argv[2]);
const file = process.argv[3];
validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {maxIssues: 0})
    .then((report) => {
      const issues = report.issues;
      console.log(`errors ${issues.numErrors} warnings ${issues.numWarnings}`);
      for (const m of issues.messages) {
        if (m.severity <= 1) console.log(`${m.code} ${m.pointer || ''} ${m.message}`);
      }
    })
    .catch((error) => {
      console.error(String(error));
      process.exit(2);
    });
